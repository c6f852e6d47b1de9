#pragma once
// The stored length of the magnet power-up, kept in the settings store under "OMBREL_MAGNETSECOND" and alive
// through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class MagnetSecondManager : public StoredCounter<MagnetSecondManager, float> {
public:
    // The settings key of the length.
    static constexpr const char* PPK_MAGNETSECOND = "OMBREL_MAGNETSECOND";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<MagnetSecondManager>> Instance{};
    // Raised with the new length after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<float>> MagnetSecondUpdated{};

    // Editor data: the length when the key is absent from the store.
    float initialMagnetSecond = 0;
    // Editor data: the longest length; a stored length above it is read as it.
    float maxSecond = 40;

    MagnetSecondManager() : StoredCounter(PPK_MAGNETSECOND) {}

    // The current length.
    float MagnetSecond() const { return Value(); }
    // Adds amount, stores the length, raises MagnetSecondUpdated.
    void AddMagnetSecond(float amount);
    // Subtracts amount (unchecked; never clamped), stores the length, raises MagnetSecondUpdated.
    void RemoveMagnetSecond(float amount);

private:
    friend class StoredCounter<MagnetSecondManager, float>;
    static engine::Event<float>& UpdatedEvent() { return *MagnetSecondUpdated; }
    float InitialValue() const { return initialMagnetSecond; }
    float Checked(float stored) const { return CheckedSecond(stored, maxSecond); }
};

}  // namespace Ombrel
