#pragma once
// A settings store that lives in memory only: the store of tests and headless runs.
// It behaves exactly like the SQLite store except that nothing outlives it.
#include "platform/SettingsMap.h"
#include "platform/SettingsStore.h"

namespace platform {

class MemorySettingsStore : public SettingsStore {
public:
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Counts the call (tests check where the game asks for a save).
    void Save() override;

    std::string_view SaveProblem() const override { return saveProblem; }

    // How many times Save has been called.
    int SaveCount() const { return saveCount_; }
    // Set by a test to play a store that cannot write; values are kept in memory either way.
    std::string saveProblem;

private:
    SettingsMap values_;
    int saveCount_ = 0;
};

}  // namespace platform
