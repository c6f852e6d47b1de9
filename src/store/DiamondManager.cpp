/*
 * Passes diamond changes to the StoredCounter base without testing the balance.
 */
#include "store/DiamondManager.h"

namespace Ombrel {

void DiamondManager::AddDimonds(int amount) {
    Add(amount);
}

void DiamondManager::RemoveDimonds(int amount) {
    Subtract(amount);
}

}  // namespace Ombrel
