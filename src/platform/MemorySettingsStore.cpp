/*
 * Forwards typed reads and writes to one SettingsMap, so type mismatches and absent keys are
 * settled there, and counts saves instead of performing them.
 */
#include "platform/MemorySettingsStore.h"

namespace platform {

int32_t MemorySettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

float MemorySettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}

std::string MemorySettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}

// The argument's type picks the variant alternative stored, so SetInt on a key that held a float
// changes its type too.
void MemorySettingsStore::SetInt(const std::string& key, int32_t value) {
    values_.Set(key, value);
}
void MemorySettingsStore::SetFloat(const std::string& key, float value) {
    values_.Set(key, value);
}
void MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
    values_.Set(key, value);
}
bool MemorySettingsStore::HasKey(const std::string& key) const {
    return values_.Has(key);
}
void MemorySettingsStore::DeleteKey(const std::string& key) {
    values_.Erase(key);
}
void MemorySettingsStore::DeleteAll() {
    values_.Clear();
}
// Leaves values_ and saveProblem untouched: a problem a test has set stays reported after saving.
void MemorySettingsStore::Save() {
    ++saveCount_;
}

}  // namespace platform
