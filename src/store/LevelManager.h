#pragma once
// The level number, kept in the settings store under "OMBREL_LEVEL" and alive through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class LevelManager : public StoredCounter<LevelManager, int> {
public:
    // The settings key of the level number.
    static constexpr const char* PPK_LEVEL = "OMBREL_LEVEL";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<LevelManager>> Instance{};
    // Raised with the new level number after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<int>> LevelUpdated{};

    // Editor data: the level number when the key is absent from the store.
    int initialLevel = 1;

    LevelManager() : StoredCounter(PPK_LEVEL) {}

    // The current level number.
    int Level() const { return Value(); }
    // Adds amount, stores the level number, raises LevelUpdated.
    void AddLevel(int amount);
    // Subtracts amount (lowers the level number; never clamped), stores the level number, raises
    // LevelUpdated.
    void RemoveBoostSecond(int amount);

private:
    friend class StoredCounter<LevelManager, int>;
    static engine::Event<int>& UpdatedEvent() { return *LevelUpdated; }
    int InitialValue() const { return initialLevel; }
};

}  // namespace Ombrel
