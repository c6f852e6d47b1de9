#pragma once
// The diamond balance, kept in the settings store under "OMBREL_DIAMONDS" and alive through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class DiamondManager : public StoredCounter<DiamondManager, int> {
public:
    // The settings key of the balance.
    static constexpr const char* PPK_DIAMONDS = "OMBREL_DIAMONDS";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<DiamondManager>> Instance{};
    // Raised with the new balance after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<int>> DiamondsUpdated{};

    // Editor data: the balance when the key is absent from the store.
    int initialDiamonds = 0;

    DiamondManager() : StoredCounter(PPK_DIAMONDS) {}

    // The current balance.
    int Diamonds() const { return Value(); }
    // Adds amount, stores the balance, raises DiamondsUpdated.
    void AddDimonds(int amount);
    // Subtracts amount (callers test the balance first; never clamped), stores the balance, raises
    // DiamondsUpdated.
    void RemoveDimonds(int amount);

private:
    friend class StoredCounter<DiamondManager, int>;
    static engine::Event<int>& UpdatedEvent() { return *DiamondsUpdated; }
    int InitialValue() const { return initialDiamonds; }
};

}  // namespace Ombrel
