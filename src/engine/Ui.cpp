#include "engine/Ui.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

bool Button::Click() {
    if (!isActiveAndEnabled() || !interactable) return false;
    if (onClick) {
        auto fn = onClick;  // the click may remove this button
        fn();
        return true;
    }
    if (!operation.empty()) return World::Current().operations().Call(operation);
    return false;
}

}  // namespace engine
