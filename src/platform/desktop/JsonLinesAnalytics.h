#pragma once
// The desktop's analytics: each event appended as one JSON line (event, parameters, UTC time, a
// random install id, the app version) to analytics.jsonl in the data folder. The file is rotated
// to analytics.1.jsonl when it passes its cap. The player can turn analytics off, which is stored
// and holds across restarts. Nothing personal is written: no paths, user or machine names.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Analytics.h"
#include "platform/SettingsStore.h"
#include "platform/desktop/DesktopRuntime.h"

namespace platform {

class JsonLinesAnalytics : public Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_NAME = "analytics.1.jsonl";
    // Settings keys: the player's choice (1 on, 0 off) and the install's random id.
    static constexpr const char* ENABLED_KEY = "AnalyticsPreference";
    static constexpr const char* INSTALL_ID_KEY = "OMBREL_ANALYTICS_INSTALL_ID";

    // Seconds since 1970 UTC, to stamp events (tests set it).
    using UtcClock = std::function<int64_t()>;

    // folder: where the file lives (empty: events are kept nowhere). settings must outlive this.
    JsonLinesAnalytics(std::filesystem::path folder, SettingsStore& settings,
                       std::shared_ptr<DesktopRuntime> runtime, std::string appVersion, int64_t maxFileBytes,
                       UtcClock clock = {});

    bool IsInitialized() const override { return *initialized_; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;
    bool IsEnabled() const override;
    void SetEnabled(bool enabled) override;

    // A problem the player should hear of once (a file that was not ours, set aside), if any.
    const std::optional<std::string>& Warning() const { return warning_; }
    const std::string& InstallId() const { return installId_; }

    // Where the lines go instead of the file (the web build: the page's storage); false when a
    // line could not be kept. Set before the first event.
    using LineSink = std::function<bool(const std::string& line)>;
    LineSink sink;

private:
    void SetAsideForeignFile();
    void Append(const std::string& line);

    std::filesystem::path folder_;
    SettingsStore& settings_;
    std::shared_ptr<DesktopRuntime> runtime_;
    std::string appVersion_;
    int64_t maxFileBytes_;
    UtcClock clock_;
    std::string installId_;
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);  // outlives this for a late callback
    bool writeFailed_ = false;
    std::optional<std::string> warning_;
};

// A fresh random id of 32 hex digits (not derived from anything about the machine or the player).
std::string RandomInstallId();
// Seconds since 1970 as "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcTimeText(int64_t secondsSinceEpoch);

}  // namespace platform
