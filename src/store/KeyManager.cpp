/*
 * Passes key changes to the StoredCounter base without testing the balance.
 */
#include "store/KeyManager.h"

namespace Ombrel {

void KeyManager::AddKeys(int amount) {
    Add(amount);
}

void KeyManager::RemoveKeys(int amount) {
    Subtract(amount);
}

}  // namespace Ombrel
