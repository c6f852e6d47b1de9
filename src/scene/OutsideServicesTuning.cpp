/*
 * Reads services.json into an OutsideServicesTuning, one helper for most sections of the file.
 * Choices written as words in the data, such as the banner's position, are stored as their index
 * in a list of allowed names. The desktop's options sit inside the same tuning and are filled from
 * several places: the application name, the house advertisements, the analytics limit and the
 * rating dialog. Each section's reader is finished once its keys are read, and the root last.
 */
#include "scene/OutsideServicesTuning.h"

#include "data/DataDir.h"

namespace scene {

namespace {

// Compares the value with the names in turn and returns the place of the first match, counting
// from 0: "TopRight" among the banner positions gives 3.
int IndexOf(const std::string& value, std::initializer_list<std::string_view> names) {
    int i = 0;
    for (std::string_view n : names) {
        if (n == value) return i;
        ++i;
    }
    return 0;  // the loader allowed only these names
}

void ReadAds(const data::Reader& r, OutsideServicesTuning& t) {
    // The order is the numbering: the index is stored as a platform::BannerPosition, so moving a
    // name changes what existing data means. The same list goes to OneOf and IndexOf, which keeps
    // the allowed names and the numbers in step.
    const std::initializer_list<std::string_view> POSITIONS = {"Top",      "Bottom",     "TopLeft",
                                                               "TopRight", "BottomLeft", "BottomRight"};
    t.showBannerAd = r.Bool("showBannerAd");
    t.bannerAdPosition = IndexOf(r.OneOf("bannerAdPosition", POSITIONS), POSITIONS);
    t.showInterstitialAd = r.Bool("showInterstitialAd");
    t.gamesPerInterstitial = r.Int("gamesPerInterstitial", 0, 1000);
    t.showInterstitialDelay = r.Float("showInterstitialDelay", 0, 60);
    t.watchAdToEarnCoins = r.Bool("watchAdToEarnCoins");
    r.Finish();
}

void ReadRating(const data::Reader& r, OutsideServicesTuning& t) {
    // Stored as an Ombrel::RequestMode number: "GameBased" is 0 and "TimeBased" is 1. The fields
    // for both modes are read whichever one is chosen.
    const std::initializer_list<std::string_view> MODES = {"GameBased", "TimeBased"};
    t.requestMode = IndexOf(r.OneOf("requestMode", MODES), MODES);
    t.gamesPlayedAfterInstall = r.Int("gamesPlayedAfterInstall", 0, 1000000);
    t.gamesPlayedBetweenRequests = r.Int("gamesPlayedBetweenRequests", 0, 1000000);
    t.daysAfterInstall = r.Int("daysAfterInstall", 0, 100000);
    t.daysBetweenRequests = r.Int("daysBetweenRequests", 0, 100000);
    r.Finish();
}

void ReadSharing(const data::Reader& r, OutsideServicesTuning& t) {
    // Stored as an Ombrel::SharedImageType number, from 0 for "PNG" to 2 for "Both".
    const std::initializer_list<std::string_view> FORMATS = {"PNG", "GIF", "Both"};
    t.disableSharing = r.Bool("disableSharing");
    t.sharedImageFormat = IndexOf(r.OneOf("sharedImageFormat", FORMATS), FORMATS);
    t.shareMessage = r.String("shareMessage");
    t.gifFilename = r.NonEmptyString("gifFilename");
    t.pngFilename = r.NonEmptyString("pngFilename");
    t.gifAutoHeight = r.Bool("gifAutoHeight");
    t.gifWidth = r.Int("gifWidth", 16, 2048);
    t.gifHeight = r.Int("gifHeight", 16, 2048);
    t.gifFps = r.Int("gifFps", 1, 60);
    t.gifLength = r.Float("gifLength", 0.5f, 30);
    t.gifLoop = r.Int("gifLoop", 0, 65535);
    t.gifQuality = r.Int("gifQuality", 1, 100);
    r.Finish();
}

void ReadRatingDialog(const data::Reader& r, platform::RatingDialogOptions& o) {
    o.title = r.NonEmptyString("title");
    o.message = r.String("message");
    o.rateButton = r.NonEmptyString("rateButton");
    o.laterButton = r.NonEmptyString("laterButton");
    r.Finish();
}

// Takes two sections at once because both end up in the desktop's options; each reader is finished
// after its own last key.
void ReadDesktop(const data::Reader& ads, const data::Reader& analytics, OutsideServicesTuning& t) {
    platform::DesktopOptions& d = t.desktop;
    d.houseAds.bannerFill = ads.Bool("bannerFill");
    d.houseAds.interstitialFill = ads.Bool("interstitialFill");
    d.houseAds.rewardedFill = ads.Bool("rewardedFill");
    d.houseAds.interstitialCloseAfterSeconds = ads.Float("interstitialCloseAfterSeconds", 0, 60);
    d.houseAds.rewardedLengthSeconds = ads.Float("rewardedLengthSeconds", 0.1f, 120);
    d.houseAds.title = ads.NonEmptyString("title");
    d.houseAds.message = ads.String("message");
    d.houseAds.bannerText = ads.NonEmptyString("bannerText");
    ads.Finish();
    // The file gives kilobytes and the option holds bytes: 4 becomes 4096, and the upper limit of
    // 1048576 becomes 1073741824. The cast comes before the multiplication so that it is done in
    // 64 bits.
    d.analyticsMaxFileBytes = static_cast<int64_t>(analytics.Int("maxFileKilobytes", 4, 1 << 20)) * 1024;
    analytics.Finish();
}

}  // namespace

OutsideServicesTuning ReadOutsideServicesTuning(const data::Document& doc) {
    data::Reader root = doc.Root();
    OutsideServicesTuning t;
    data::Reader app = root.Object("appInfo");
    t.appName = app.NonEmptyString("appName");
    app.Finish();
    // The desktop options carry their own copy of the name, so this must follow the reading of
    // appName.
    t.desktop.appName = t.appName;
    ReadAds(root.Object("adDisplayer"), t);
    data::Reader score = root.Object("scoreReporter");
    t.disableScoreReport = score.Bool("disable");
    t.leaderboardName = score.NonEmptyString("leaderboardName");
    score.Finish();
    ReadRating(root.Object("ratingRequester"), t);
    ReadSharing(root.Object("screenshotSharer"), t);
    ReadDesktop(root.Object("houseAds"), root.Object("analytics"), t);
    ReadRatingDialog(root.Object("ratingDialog"), t.desktop.rating);
    root.Finish();
    return t;
}

OutsideServicesTuning LoadOutsideServicesTuning() {
    return ReadOutsideServicesTuning(data::Document::Load(data::Path("services.json")));
}

}  // namespace scene
