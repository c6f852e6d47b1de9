#pragma once
// How the desktop's stand-ins for the outside services are set up: the designer's values from the
// data files, and the folders the host chose.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace platform {

// The house advertisement network: whether each kind has something to show ("fill") and how long
// its advertisements run.
struct HouseAdOptions {
    bool bannerFill = true;
    bool interstitialFill = true;
    bool rewardedFill = true;
    float interstitialCloseAfterSeconds = 5;  // the close button appears after this countdown
    float rewardedLengthSeconds = 6;          // a rewarded advertisement must run this long to pay
};

struct DesktopOptions {
    std::string appName = "Ombrel";
    std::string appVersion = "1.0.0";
    HouseAdOptions houseAds;
    int64_t analyticsMaxFileBytes = 256 * 1024;  // the analytics file is rotated beyond this
    // Where analytics, the leaderboard and captures live (beside the settings); empty: nothing is
    // written to disk (memory-only runs).
    std::filesystem::path dataDir;
    // Where shared pictures go; empty: the player's pictures folder.
    std::filesystem::path picturesDir;
    // Clip lengths in seconds by name, for a run without sound output.
    std::map<std::string, float> clipLengths;
};

}  // namespace platform
