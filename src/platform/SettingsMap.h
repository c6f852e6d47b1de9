#pragma once
// The typed key-value map behind both settings stores, so that both read alike.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

namespace platform {

// One stored value; the alternative held is the key's type.
using SettingValue = std::variant<int32_t, float, std::string>;

class SettingsMap {
public:
    // The integer under key, or defaultValue when absent or of another type.
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    // The float under key, or defaultValue when absent or of another type.
    float GetFloat(const std::string& key, float defaultValue) const;
    // The string under key, or defaultValue when absent or of another type.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // True when key holds a value.
    bool Has(const std::string& key) const { return values_.find(key) != values_.end(); }

    // Puts value under key, replacing any value of any type.
    void Set(const std::string& key, SettingValue value) { values_.insert_or_assign(key, std::move(value)); }
    // Removes key; nothing happens when it is absent.
    void Erase(const std::string& key) { values_.erase(key); }
    // Removes every key.
    void Clear() { values_.clear(); }
    // Number of keys held.
    std::size_t Size() const { return values_.size(); }
    // Calls fn(key, value) for every key, in no particular order.
    template <typename Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [key, value] : values_) fn(key, value);
    }

private:
    template <typename T>
    const T* Find(const std::string& key) const;

    std::unordered_map<std::string, SettingValue> values_;
};

}  // namespace platform
