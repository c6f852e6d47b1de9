/*
 * Writes times to the settings store as text and reads them back, falling back to the caller's
 * default whenever no valid time can be had from the text.
 */
#include "store/Utilities.h"

#include "platform/Registry.h"

namespace Ombrel {

void Utilities::StoreTime(const std::string& key, DateTime time) {
    platform::SettingsStore& settings = *platform::Registry().settings;
    settings.SetString(key, time.ToStoredText());
    settings.Save();
}

DateTime Utilities::GetTime(const std::string& key, DateTime defaultTime) {
    std::string text = platform::Registry().settings->GetString(key, "");
    if (text.empty()) return defaultTime;
    return DateTime::FromStoredText(text).value_or(defaultTime);
}

}  // namespace Ombrel
