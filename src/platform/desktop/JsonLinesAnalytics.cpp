/*
 * Writes each event as one JSON line, to the sink when there is one and otherwise to a file that
 * is rotated by size. The constructor settles the install id and moves a foreign file out of the
 * way before anything is appended. LogEvent then builds a line and Append stores it. The first
 * failed write sets writeFailed_, which silences later events and leaves a warning.
 */
#include "platform/desktop/JsonLinesAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

namespace platform {

namespace fs = std::filesystem;

// Four 32-bit values, each padded to 8 hex digits, give an id of 32 characters.
std::string RandomInstallId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Eight digits and the terminating null.
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

// Second 0 gives "1970-01-01T00:00:00Z".
std::string UtcTimeText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

namespace {

int64_t SystemUtcSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Ours: the first line is an object with our event and install fields.
bool LooksOurs(const fs::path& file) {
    std::ifstream in(file);
    std::string first;
    if (!std::getline(in, first)) return true;  // empty
    // Exceptions are turned off, so text that isn't JSON gives a discarded value, which fails
    // is_object below.
    nlohmann::json j = nlohmann::json::parse(first, nullptr, false);
    return j.is_object() && j.contains("event") && j.contains("install") && j.contains("time");
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(fs::path folder, SettingsStore& settings,
                                       std::shared_ptr<DesktopRuntime> runtime, std::string appVersion,
                                       int64_t maxFileBytes, UtcClock clock)
    : folder_(std::move(folder)),
      settings_(settings),
      runtime_(std::move(runtime)),
      appVersion_(std::move(appVersion)),
      maxFileBytes_(maxFileBytes),
      clock_(clock ? std::move(clock) : UtcClock(SystemUtcSeconds)) {
    // The id is made once and stored, so later runs with the same settings report the same
    // install.
    installId_ = settings_.GetString(INSTALL_ID_KEY, "");
    if (installId_.empty()) {
        installId_ = RandomInstallId();
        settings_.SetString(INSTALL_ID_KEY, installId_);
    }
    if (!folder_.empty()) SetAsideForeignFile();
}

void JsonLinesAnalytics::SetAsideForeignFile() {
    fs::path file = folder_ / FILE_NAME;
    std::error_code ec;
    if (!fs::exists(file, ec) || LooksOurs(file)) return;
    // Takes the first free number, so files set aside earlier are never overwritten: with
    // .foreign-1 present, the next becomes .foreign-2.
    for (int n = 1;; ++n) {
        fs::path aside = folder_ / (std::string(FILE_NAME) + ".foreign-" + std::to_string(n));
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        warning_ =
            ec ? "analytics: " + std::string(FILE_NAME) +
                     " is not an analytics file of this game and could not be moved; analytics writes nothing"
               : "analytics: " + std::string(FILE_NAME) +
                     " was not an analytics file of this game; kept as " + aside.filename().string();
        // When the move failed, the foreign file is still under our name. This flag makes LogEvent
        // return early, so nothing is appended to it.
        writeFailed_ = static_cast<bool>(ec);
        return;
    }
}

void JsonLinesAnalytics::Initialize(std::function<void()> onInitialized) {
    // Finished at once, but told between frames as a real service would.
    runtime_->deferred.Add([done = initialized_, cb = std::move(onInitialized)] {
        *done = true;
        if (cb) cb();
    });
}

bool JsonLinesAnalytics::IsEnabled() const {
    // A missing key counts as enabled.
    return settings_.GetInt(ENABLED_KEY, 1) != 0;
}

void JsonLinesAnalytics::SetEnabled(bool enabled) {
    settings_.SetInt(ENABLED_KEY, enabled ? 1 : 0);
}

void JsonLinesAnalytics::ActivateApp() {
    LogEvent("app_activated", {});
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
    // The setting is read anew for each event, so SetEnabled takes effect from the next one. With
    // neither folder nor sink there is nowhere to write.
    if (!IsEnabled() || (folder_.empty() && !sink) || writeFailed_) return;
    // Starts as an object so that an event without parameters is written with {} and not null.
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : params) {
        // Integers stay JSON numbers; the other values are written as strings.
        if (const auto* i = std::get_if<int64_t>(&value))
            parameters[key] = *i;
        else
            parameters[key] = std::get<std::string>(value);
    }
    nlohmann::json line = {{"event", name},
                           {"params", parameters},
                           {"time", UtcTimeText(clock_())},
                           {"install", installId_},
                           {"version", appVersion_}};
    // Invalid UTF-8 in a text becomes U+FFFD rather than stopping the game.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void JsonLinesAnalytics::Append(const std::string& line) {
    // A sink replaces the file completely: no size check or rotation happens on this path.
    if (sink) {
        if (!sink(line) && !writeFailed_) {
            writeFailed_ = true;
            warning_ = "analytics: the page cannot keep its events; analytics is off for this run";
        }
        return;
    }
    std::error_code ec;
    fs::path file = folder_ / FILE_NAME;
    auto size = fs::file_size(file, ec);
    // The new line counts too: with a limit of 262144 bytes, a file of 262000 and a line of 200
    // rotate first. The rename replaces the previous rotated file, so one older file is kept. A
    // file that doesn't exist yet sets ec and skips this.
    if (!ec && static_cast<int64_t>(size + line.size()) > maxFileBytes_)
        fs::rename(file, folder_ / ROTATED_NAME, ec);
    // Append mode creates the file when it is missing, as it is right after a rotation.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line;
    // Flushed before the check below, since a write error may show only once the buffer is written
    // out.
    out.flush();
    if (!out && !writeFailed_) {
        // Analytics never stops the game: it goes quiet and says so once.
        writeFailed_ = true;
        warning_ = "analytics: cannot write " + std::string(FILE_NAME) + "; analytics is off for this run";
    }
}

}  // namespace platform
