#pragma once
// The settings store of the web build: every value kept in the page's storage under one name, as
// one text, written whole at each change (a few hundred bytes: the game keeps few settings).
// The text is ASCII whatever the values hold:
//   ombrel-settings 1
//   i <key in hex> <integer>
//   f <key in hex> <the float's 32 bits in hex>
//   s <key in hex> <the string's bytes in hex>
// A text it cannot read is kept aside under "<name>.corrupt-N" and the game starts fresh, with a
// warning; a write the browser refuses (a full quota) is held in memory and tried again at Save.
#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsMap.h"
#include "platform/SettingsStore.h"
#include "platform/web/PageStorage.h"

namespace platform {

class WebSettingsStore : public SettingsStore {
public:
    static constexpr const char* DEFAULT_NAME = "ombrel.settings";

    WebSettingsStore(std::unique_ptr<PageStorage> storage, std::string name = DEFAULT_NAME);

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
    std::string_view SaveProblem() const override { return saveProblem_; }

    // Set when the stored text could not be read and was kept aside.
    const std::optional<std::string>& OpenWarning() const { return openWarning_; }

private:
    void Write();

    std::unique_ptr<PageStorage> storage_;
    std::string name_;
    SettingsMap values_;
    std::string saveProblem_;
    std::optional<std::string> openWarning_;
};

// The settings as the stored text, and back (nothing when the text is not such a list).
std::string SettingsText(const SettingsMap& values);
std::optional<SettingsMap> ParseSettingsText(const std::string& text);

}  // namespace platform
