#pragma once
// Typed values (32-bit integer, float, string) kept under string keys across runs of the game.
// A key holds one type at a time: setting it with another type replaces the value and its type,
// and reading it as another type gives the default, as if it were absent.
// A store that cannot write (a read-only file, a full disk) keeps the game playing: the changes stay
// in memory and SaveProblem() says why until a later Save() writes them.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The integer stored under key, or defaultValue when the key is absent or holds another type.
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    // The float stored under key, or defaultValue when the key is absent or holds another type.
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    // The string stored under key, or defaultValue when the key is absent or holds another type.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;

    // Stores an integer under key (durable when the call returns, for stores that persist).
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    // Stores a float under key, bit for bit (durable when the call returns, for stores that persist).
    virtual void SetFloat(const std::string& key, float value) = 0;
    // Stores a string under key, byte for byte (durable when the call returns, for stores that persist).
    virtual void SetString(const std::string& key, const std::string& value) = 0;

    // True when key holds a value of any type.
    virtual bool HasKey(const std::string& key) const = 0;
    // Removes key and its value; nothing happens when it is absent.
    virtual void DeleteKey(const std::string& key) = 0;
    // Removes every key.
    virtual void DeleteAll() = 0;
    // Every change is already kept when its call returns; Save marks a quiet moment for housekeeping,
    // and for a store that could not write, another try at the changes it still holds.
    virtual void Save() = 0;
    // Empty while every change is kept; else why the last changes could not be written. They are
    // then held in memory (reads see them) and written by a later Save once the store can take them.
    virtual std::string_view SaveProblem() const = 0;
};

}  // namespace platform
