/*
 * Passes changes of the magnet length to the StoredCounter base unchecked.
 */
#include "store/MagnetSecondManager.h"

namespace Ombrel {

void MagnetSecondManager::AddMagnetSecond(float amount) {
    Add(amount);
}

void MagnetSecondManager::RemoveMagnetSecond(float amount) {
    Subtract(amount);
}

}  // namespace Ombrel
