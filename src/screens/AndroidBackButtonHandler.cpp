#include "screens/AndroidBackButtonHandler.h"

#include "engine/Handle.h"
#include "engine/Input.h"
#include "platform/Registry.h"

namespace Ombrel {

void AndroidBackButtonHandler::Update() {
    if (engine::Input::BackReleased()) ShowExitAlert();
}

void AndroidBackButtonHandler::ShowExitAlert() {
    ++openAlerts;
    engine::Ref<AndroidBackButtonHandler> self(this);
    platform::Registry().alert->ShowAlert(title, message, yesButton, noButton, [self](int buttonIndex) {
        // The answer may come after a scene reload: quitting needs no handler.
        if (AndroidBackButtonHandler* handler = self.Get()) --handler->openAlerts;
        if (buttonIndex == 0) platform::Registry().application->Quit();
    });
}

}  // namespace Ombrel
