#pragma once
// The stored values a run started from. A bot run on an existing store (--data-dir) depends on
// what that store held; this store wraps it and remembers the value of every key the game read
// before it first wrote or removed it, so that a replay can start a fresh store from the same
// values and play the run again exactly.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace app {

// One stored value: its key, its type and its value.
struct StoredValue {
    enum class Type { Int, Float, String };
    std::string key;
    Type type = Type::Int;
    int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

class StartingStore : public platform::SettingsStore {
public:
    explicit StartingStore(std::unique_ptr<platform::SettingsStore> inner);

    // The values read before they were changed, in the order first read.
    const std::vector<StoredValue>& startingValues() const { return starting_; }

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;
    std::string_view SaveProblem() const override;

private:
    // On the first touch of key: notes the value it holds, if any.
    void Touch(const std::string& key) const;

    std::unique_ptr<platform::SettingsStore> inner_;
    mutable std::set<std::string> touched_;
    mutable std::vector<StoredValue> starting_;
    bool cleared_ = false;  // after DeleteAll nothing read later was there at the start
};

// Puts the values into a store (a fresh one, before the game reads it).
void Restore(platform::SettingsStore& store, const std::vector<StoredValue>& values);

}  // namespace app
