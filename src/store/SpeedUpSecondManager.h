#pragma once
// The stored length of the speed-up power-up, kept in the settings store under "OMBREL_SPEEDUPSECOND" and
// alive through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class SpeedUpSecondManager : public StoredCounter<SpeedUpSecondManager, float> {
public:
    // The settings key of the length.
    static constexpr const char* PPK_SPEEDUPSECOND = "OMBREL_SPEEDUPSECOND";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<SpeedUpSecondManager>> Instance{};
    // Raised with the new length after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<float>> SpeedUpSecondUpdated{};

    // Editor data: the length when the key is absent from the store.
    float initialSpeedUpSecond = 0;
    // Editor data: the longest length; a stored length above it is read as it.
    float maxSecond = 40;

    SpeedUpSecondManager() : StoredCounter(PPK_SPEEDUPSECOND) {}

    // The current length.
    float SpeedUpSecond() const { return Value(); }
    // Adds amount, stores the length, raises SpeedUpSecondUpdated.
    void AddSpeedUpSecond(float amount);
    // Subtracts amount (unchecked; never clamped), stores the length, raises SpeedUpSecondUpdated.
    void RemoveSpeedUpSecond(float amount);

private:
    friend class StoredCounter<SpeedUpSecondManager, float>;
    static engine::Event<float>& UpdatedEvent() { return *SpeedUpSecondUpdated; }
    float InitialValue() const { return initialSpeedUpSecond; }
    float Checked(float stored) const { return CheckedSecond(stored, maxSecond); }
};

}  // namespace Ombrel
