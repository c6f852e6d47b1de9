/*
 * Passes shield length changes to the inherited counter, which stores and announces them.
 */
#include "store/ShieldSecondManager.h"

namespace Ombrel {

void ShieldSecondManager::AddShieldSecond(float amount) {
    Add(amount);
}

void ShieldSecondManager::RemoveShieldSecond(float amount) {
    Subtract(amount);
}

}  // namespace Ombrel
