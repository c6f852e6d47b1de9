/*
 * Passes level changes to the StoredCounter base without testing the result.
 */
#include "store/LevelManager.h"

namespace Ombrel {

void LevelManager::AddLevel(int amount) {
    Add(amount);
}

void LevelManager::RemoveBoostSecond(int amount) {
    Subtract(amount);
}

}  // namespace Ombrel
