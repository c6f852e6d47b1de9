#pragma once
// The coin balance, kept in the settings store under "OMBREL_COINS" and alive through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class CoinManager : public StoredCounter<CoinManager, int> {
public:
    // The settings key of the balance.
    static constexpr const char* PPK_COINS = "OMBREL_COINS";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<CoinManager>> Instance{};
    // Raised with the new balance after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<int>> CoinsUpdated{};

    // Editor data: the balance when the key is absent from the store.
    int initialCoins = 0;

    CoinManager() : StoredCounter(PPK_COINS) {}

    // The current balance.
    int Coins() const { return Value(); }
    // Adds amount, stores the balance, raises CoinsUpdated.
    void AddCoins(int amount);
    // Subtracts amount (callers test the balance first; never clamped), stores the balance, raises
    // CoinsUpdated.
    void RemoveCoins(int amount);

private:
    friend class StoredCounter<CoinManager, int>;
    static engine::Event<int>& UpdatedEvent() { return *CoinsUpdated; }
    int InitialValue() const { return initialCoins; }
};

}  // namespace Ombrel
