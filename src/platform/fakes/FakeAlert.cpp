/*
 * Showing an alert records its texts and holds its callback until a button is chosen, which runs
 * the newest one held.
 */
#include "platform/fakes/FakeAlert.h"

namespace platform {

void FakeAlert::ShowAlert(const std::string& title, const std::string& message,
                          const std::string& firstButton, const std::string& secondButton,
                          AlertCallback onClosed) {
    alerts.push_back({title, message, firstButton, secondButton});
    open_.Add(std::move(onClosed));
}

void FakeAlert::ChooseButton(int buttonIndex) {
    // Taken out before it runs, so the callback may show another alert.
    AlertCallback onClosed = open_.TakeNewest("alert");
    if (onClosed) onClosed(buttonIndex);
}

}  // namespace platform
