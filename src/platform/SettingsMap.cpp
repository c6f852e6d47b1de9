/*
 * Typed reads share one lookup that treats a value of another type as absent.
 */
#include "platform/SettingsMap.h"

namespace platform {

template <typename T>
const T* SettingsMap::Find(const std::string& key) const {
    // get_if gives null on a type mismatch and nothing is converted: a key holding the integer 3
    // makes GetFloat return its default.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t SettingsMap::GetInt(const std::string& key, int32_t defaultValue) const {
    const int32_t* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

float SettingsMap::GetFloat(const std::string& key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string SettingsMap::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

}  // namespace platform
