/*
 * Passes coin changes to the StoredCounter base without testing the balance.
 */
#include "store/CoinManager.h"

namespace Ombrel {

void CoinManager::AddCoins(int amount) {
    Add(amount);
}

void CoinManager::RemoveCoins(int amount) {
    Subtract(amount);
}

}  // namespace Ombrel
