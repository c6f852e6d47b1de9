/*
 * Forwards every call to the wrapped store and notes on the way which values the run began with.
 * Reads go through Touch, which records a key's value at its first use; writes and deletions only
 * mark the key, so what they leave behind is never taken for a starting value. Restore later
 * writes such a list into another store.
 */
#include "app/StartingStore.h"

#include <cstring>

namespace app {

namespace {

// Whether the key holds a value of the type read: the same answer under two different defaults.
bool HoldsInt(const platform::SettingsStore& s, const std::string& key) {
    // A stored 7 answers 7 both times; a missing key answers 0 and then 1. A single read could not
    // tell a stored 0 from the default.
    return s.GetInt(key, 0) == s.GetInt(key, 1);
}
bool HoldsFloat(const platform::SettingsStore& s, const std::string& key) {
    float a = s.GetFloat(key, 0), b = s.GetFloat(key, 1);
    return std::memcmp(&a, &b, sizeof a) == 0;  // bit for bit, so a stored NaN counts too
}
bool HoldsString(const platform::SettingsStore& s, const std::string& key) {
    // The two defaults must differ, or a missing key would pass for a stored string.
    return s.GetString(key, "") == s.GetString(key, "-");
}

}  // namespace

StartingStore::StartingStore(std::unique_ptr<platform::SettingsStore> inner) : inner_(std::move(inner)) {}

void StartingStore::Touch(const std::string& key) const {
    // The insert marks the key even when the store lacks it, so each key is examined once at most.
    // It has to come before the HasKey test for that.
    if (cleared_ || !touched_.insert(key).second || !inner_->HasKey(key)) return;
    StoredValue v{key};
    // The types are tried in turn and the first that fits is kept, so one key yields one entry at
    // most.
    if (HoldsInt(*inner_, key)) {
        v.type = StoredValue::Type::Int;
        v.intValue = inner_->GetInt(key, 0);
    } else if (HoldsFloat(*inner_, key)) {
        v.type = StoredValue::Type::Float;
        v.floatValue = inner_->GetFloat(key, 0);
    } else if (HoldsString(*inner_, key)) {
        v.type = StoredValue::Type::String;
        v.stringValue = inner_->GetString(key, "");
    } else {
        // No type fits: nothing is recorded, and the key stays marked, so it is not tried again.
        return;
    }
    starting_.push_back(std::move(v));
}

int32_t StartingStore::GetInt(const std::string& key, int32_t defaultValue) const {
    Touch(key);
    return inner_->GetInt(key, defaultValue);
}
float StartingStore::GetFloat(const std::string& key, float defaultValue) const {
    Touch(key);
    return inner_->GetFloat(key, defaultValue);
}
std::string StartingStore::GetString(const std::string& key, const std::string& defaultValue) const {
    Touch(key);
    return inner_->GetString(key, defaultValue);
}
// Asking whether a key exists counts as a read, since the answer can steer the run; the value is
// noted too.
bool StartingStore::HasKey(const std::string& key) const {
    Touch(key);
    return inner_->HasKey(key);
}
// A write first: what the key held before never mattered to the run.
void StartingStore::SetInt(const std::string& key, int32_t value) {
    // Marking a key that was already read changes nothing: after reading 5 and writing 9, the list
    // still holds 5.
    touched_.insert(key);
    inner_->SetInt(key, value);
}
void StartingStore::SetFloat(const std::string& key, float value) {
    touched_.insert(key);
    inner_->SetFloat(key, value);
}
void StartingStore::SetString(const std::string& key, const std::string& value) {
    touched_.insert(key);
    inner_->SetString(key, value);
}
// Marked even if the key was never read, so a value set after the deletion is not recorded.
void StartingStore::DeleteKey(const std::string& key) {
    touched_.insert(key);
    inner_->DeleteKey(key);
}
// Entries noted earlier stay, because the run did read them; the flag stops new ones without
// listing the store's keys.
void StartingStore::DeleteAll() {
    cleared_ = true;
    inner_->DeleteAll();
}
void StartingStore::Save() {
    inner_->Save();
}

// Each value goes back through the setter of its own type. If the target is itself a
// StartingStore, these writes mark the keys, and later reads will not list them as starting
// values.
void Restore(platform::SettingsStore& store, const std::vector<StoredValue>& values) {
    for (const StoredValue& v : values) {
        switch (v.type) {
            case StoredValue::Type::Int:
                store.SetInt(v.key, v.intValue);
                break;
            case StoredValue::Type::Float:
                store.SetFloat(v.key, v.floatValue);
                break;
            case StoredValue::Type::String:
                store.SetString(v.key, v.stringValue);
                break;
        }
    }
}

std::string_view StartingStore::SaveProblem() const {
    return inner_->SaveProblem();
}

}  // namespace app
