#pragma once
// The key balance, kept in the settings store under "OMBREL_KEYS" and alive through every scene load.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/StoredCounter.h"

namespace Ombrel {

class KeyManager : public StoredCounter<KeyManager, int> {
public:
    // The settings key of the balance.
    static constexpr const char* PPK_KEYS = "OMBREL_KEYS";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<KeyManager>> Instance{};
    // Raised with the new balance after every change, once it is stored.
    static inline engine::ProgramStatic<engine::Event<int>> KeysUpdated{};

    // Editor data: the balance when the key is absent from the store.
    int initialKeys = 0;

    KeyManager() : StoredCounter(PPK_KEYS) {}

    // The current balance.
    int Keys() const { return Value(); }
    // Adds amount, stores the balance, raises KeysUpdated.
    void AddKeys(int amount);
    // Subtracts amount (callers test the balance first; never clamped), stores the balance, raises
    // KeysUpdated.
    void RemoveKeys(int amount);

private:
    friend class StoredCounter<KeyManager, int>;
    static engine::Event<int>& UpdatedEvent() { return *KeysUpdated; }
    int InitialValue() const { return initialKeys; }
};

}  // namespace Ombrel
