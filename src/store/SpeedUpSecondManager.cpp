/*
 * Passes speed-up length changes to the inherited counter, which stores and announces them.
 */
#include "store/SpeedUpSecondManager.h"

namespace Ombrel {

void SpeedUpSecondManager::AddSpeedUpSecond(float amount) {
    Add(amount);
}

void SpeedUpSecondManager::RemoveSpeedUpSecond(float amount) {
    Subtract(amount);
}

}  // namespace Ombrel
