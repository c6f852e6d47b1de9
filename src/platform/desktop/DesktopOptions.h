#pragma once
// How the desktop's stand-ins for the outside services are set up: the designer's values from the
// data files, and the folders the host chose.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class SettingsStore;

// The house advertisement network: whether each kind has something to show ("fill") and how long
// its advertisements run.
struct HouseAdOptions {
    bool bannerFill = true;
    bool interstitialFill = true;
    bool rewardedFill = true;
    float interstitialCloseAfterSeconds = 5;  // the close button appears after this countdown
    float rewardedLengthSeconds = 6;          // a rewarded advertisement must run this long to pay
    std::string title = "OMBREL PLUS";        // what the house advertisements advertise
    std::string message = "New characters and colours every week. Tap PLAY and ride on!";
    std::string bannerText = "OMBREL PLUS  -  new characters weekly";
};

// The rating prompt's words.
struct RatingDialogOptions {
    std::string title = "Enjoying Ombrel?";
    std::string message = "Tell us with a rating: it helps a lot.";
    std::string rateButton = "RATE IT";
    std::string laterButton = "NOT NOW";
};

struct DesktopOptions {
    std::string appName = "Ombrel";
    std::string appVersion = "1.0.0";
    HouseAdOptions houseAds;
    RatingDialogOptions rating;
    int64_t analyticsMaxFileBytes = 256 * 1024;  // the analytics file is rotated beyond this
    // Where analytics, the leaderboard and captures live (beside the settings); empty: nothing is
    // written to disk (memory-only runs).
    std::filesystem::path dataDir;
    // Where shared pictures go; empty: the player's pictures folder.
    std::filesystem::path picturesDir;
    // Clip lengths in seconds by name, for a run without sound output.
    std::map<std::string, float> clipLengths;
    // Where the leaderboard keeps its scores instead of its own file (the browser's storage); unset:
    // the file beside the settings, or memory only in a build without SQLite.
    std::function<std::unique_ptr<SettingsStore>()> leaderboardStore;
    // Where analytics lines go instead of the file (the page's storage); unset: the file.
    std::function<bool(const std::string& line)> analyticsSink;
};

}  // namespace platform
