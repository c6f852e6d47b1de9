#pragma once
// The advertisement policy, the leaderboard, the rating request, sharing and the desktop's stand-ins
// for the outside services (data/services.json).
#include <string>

#include "data/Document.h"
#include "platform/desktop/DesktopOptions.h"

namespace scene {

struct OutsideServicesTuning {
    std::string appName = "Ombrel";
    // Advertisement policy.
    bool showBannerAd = true;
    int bannerAdPosition = 1;  // platform::BannerPosition
    bool showInterstitialAd = true;
    int gamesPerInterstitial = 3;
    float showInterstitialDelay = 2;
    bool watchAdToEarnCoins = true;
    // Leaderboard.
    bool disableScoreReport = false;
    std::string leaderboardName = "Score";
    // Rating request.
    int requestMode = 0;  // Ombrel::RequestMode
    int gamesPlayedAfterInstall = 2;
    int gamesPlayedBetweenRequests = 10;
    int daysAfterInstall = 14;
    int daysBetweenRequests = 14;
    // Sharing.
    bool disableSharing = false;
    int sharedImageFormat = 2;  // Ombrel::SharedImageType
    std::string shareMessage;
    std::string gifFilename = "animated_screenshot";
    std::string pngFilename = "screenshot";
    bool gifAutoHeight = true;
    int gifWidth = 320;
    int gifHeight = 480;
    int gifFps = 15;
    float gifLength = 3;
    int gifLoop = 0;
    int gifQuality = 80;
    // The desktop's house advertisements and analytics file.
    platform::DesktopOptions desktop;
};

OutsideServicesTuning ReadOutsideServicesTuning(const data::Document& doc);
OutsideServicesTuning LoadOutsideServicesTuning();

}  // namespace scene
