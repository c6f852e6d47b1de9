#pragma once
// What the seven balance-like counters share: one number under one settings key, loaded once per
// program run (on the first frame), written whole at once after every change and announced by the
// counter's own event. The counters themselves only add their given names on top.
#include <string>
#include <type_traits>

#include "engine/Component.h"
#include "platform/Registry.h"
#include "store/LongLivedService.h"

namespace Ombrel {

// A stored power-up length as the game can use it: NaN, negative lengths and zero read as 0, and
// anything above the longest length (infinity too) as that length. A hand-edited or damaged store
// then never reaches the game as a value it cannot count on.
inline float CheckedSecond(float stored, float maxSecond) {
    if (!(stored > 0)) return 0;
    return stored > maxSecond ? maxSecond : stored;
}

// Derived provides: a static `Instance` (ProgramStatic<Ref<Derived>>), and, reachable by this base,
// `static engine::Event<V>& UpdatedEvent()` and `V InitialValue() const`; optionally
// `V Checked(V stored) const`, which turns a loaded value into one the game can use.
template <typename Derived, typename V>
class StoredCounter : public engine::Component {
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, float>, "stored as a 32-bit int or float");

public:
    // Reloads the value from the store, or takes the initial value when the key is absent. Writes nothing.
    void Reset() { value_ = Load(); }

    // The first copy becomes the instance; later copies remove themselves.
    void Awake() override { ClaimInstance(static_cast<Derived&>(*this)); }
    // The value is read once per program run, on the first frame.
    void Start() override { Reset(); }

protected:
    explicit StoredCounter(const char* key) : key_(key) {}

    V Value() const { return value_; }
    // Adds delta (never clamped), stores the whole new value, then raises the event with it.
    void Add(V delta) { Set(Sum(value_, delta, +1)); }
    // Subtracts delta (never clamped: a balance may go negative), stores it, raises the event.
    void Subtract(V delta) { Set(Sum(value_, delta, -1)); }

private:
    static V Sum(V a, V b, int sign) {
        if constexpr (std::is_same_v<V, int>) {
            return sign > 0 ? WrappingAdd(a, b) : WrappingSubtract(a, b);
        } else {
            return sign > 0 ? a + b : a - b;
        }
    }
    void Set(V v) {
        value_ = v;
        auto& store = *platform::Registry().settings;
        if constexpr (std::is_same_v<V, int>) {
            store.SetInt(key_, value_);
        } else {
            store.SetFloat(key_, value_);
        }
        Derived::UpdatedEvent().Invoke(value_);
    }
    V Load() const {
        const auto& store = *platform::Registry().settings;
        V initial = static_cast<const Derived&>(*this).InitialValue();
        if constexpr (std::is_same_v<V, int>) {
            return store.GetInt(key_, initial);
        } else {
            float stored = store.GetFloat(key_, initial);
            if constexpr (requires(const Derived& d) { d.Checked(stored); })
                return static_cast<const Derived&>(*this).Checked(stored);
            return stored;
        }
    }

    std::string key_;  // made once: a write in the middle of a run makes no key text
    V value_{};
};

}  // namespace Ombrel
