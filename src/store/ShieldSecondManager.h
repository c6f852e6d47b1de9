#pragma once
// The stored length of the shield power-up, kept in the settings store under "OMBREL_SHIELDSECOND" and alive
// through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class ShieldSecondManager : public StoredCounter<ShieldSecondManager, float> {
public:
    // The settings key of the length.
    static constexpr const char* PPK_SHIELDSECOND = "OMBREL_SHIELDSECOND";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<ShieldSecondManager>> Instance{};
    // Raised with the new length after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<float>> ShieldSecondUpdated{};

    // Editor data: the length when the key is absent from the store.
    float initialShieldSecond = 0;
    // Editor data: the longest length; a stored length above it is read as it.
    float maxSecond = 40;

    ShieldSecondManager() : StoredCounter(PPK_SHIELDSECOND) {}

    // The current length.
    float ShieldSecond() const { return Value(); }
    // Adds amount, stores the length, raises ShieldSecondUpdated.
    void AddShieldSecond(float amount);
    // Subtracts amount (unchecked; never clamped), stores the length, raises ShieldSecondUpdated.
    void RemoveShieldSecond(float amount);

private:
    friend class StoredCounter<ShieldSecondManager, float>;
    static engine::Event<float>& UpdatedEvent() { return *ShieldSecondUpdated; }
    float InitialValue() const { return initialShieldSecond; }
    float Checked(float stored) const { return CheckedSecond(stored, maxSecond); }
};

}  // namespace Ombrel
