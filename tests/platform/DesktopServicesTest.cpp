// The desktop's stand-ins for the outside services: house advertisements, dialogs, the analytics
// file, the local leaderboard, sharing into the pictures folder and links. Time is stepped by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/MemorySettingsStore.h"
#include "platform/desktop/DialogServices.h"
#include "platform/desktop/HouseAds.h"
#include "platform/desktop/HttpsLinks.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/PicturesShare.h"
#if OMBREL_HAS_SQLITE
#include "platform/desktop/SqliteLeaderboard.h"
#endif
#include "platform/TempFolder.h"

namespace {

using namespace platform;

// Each service under test is built over the same runtime. A service puts its dialogs into
// runtime->dialogs, the test answers them with Choose, and Step moves time and delivers postponed
// callbacks. GoogleTest makes a new fixture for each test, so no dialog or option carries over.
class DesktopServicesTest : public ::testing::Test {
protected:
    std::shared_ptr<DesktopRuntime> runtime = std::make_shared<DesktopRuntime>(DesktopOptions{});
    // Null means that no dialog is up, which is why tests check it before reading a field. Ask
    // again after each Choose, since another dialog may then be on top.
    const Dialog* Top() { return runtime->dialogs.Top(); }
    // Runs the clock on in frames of 1/60 s.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a float product just under a whole
        // number loses no step: Run(4.9f) makes 294 steps and Run(0.2f) makes 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) runtime->Step(1.0f / 60);
    }
};

TEST_F(DesktopServicesTest, ARewardedAdvertisementPaysOnceAndOnlyWhenWatchedToTheEnd) {
    HouseAds ads(runtime);
    std::vector<bool> told;
    ads.ShowRewarded([&](bool completed) { told.push_back(completed); });
    ASSERT_TRUE(Top() && Top()->kind == "rewarded");
    EXPECT_FALSE(ads.IsRewardedReady()) << "one advertisement at a time";
    // With the default options three seconds is too short to earn the reward, while the six
    // seconds of the second showing are enough.
    Run(3);
    ASSERT_TRUE(runtime->dialogs.Choose(0));  // closed early
    // The answer arrives inside Choose itself; no Step is needed, unlike the refusal when there is
    // no advertisement to show.
    EXPECT_EQ(told, std::vector<bool>{false});
    ASSERT_TRUE(Top() && Top()->kind == "notice") << "the player is told there is no reward";
    EXPECT_EQ(Top()->title, HouseAds::CLOSED_EARLY_TITLE);
    // The notice must be closed before the next showing. Closing it reports nothing to the caller,
    // so told still holds one entry here.
    runtime->dialogs.Choose(0);
    ads.ShowRewarded([&](bool completed) { told.push_back(completed); });
    Run(6);
    runtime->dialogs.Choose(0);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_TRUE(runtime->dialogs.Empty());
    EXPECT_FALSE(runtime->dialogs.Choose(0)) << "nothing left to close, nothing told again";
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(DesktopServicesTest, TheInterstitialCanBeClosedOnlyAfterItsCountdown) {
    HouseAds ads(runtime);
    ads.ShowInterstitial();
    ASSERT_TRUE(Top() && Top()->kind == "interstitial");
    // After 294 frames the clock stands at 4.9 s and Choose is refused, which leaves the dialog
    // up. Twelve more frames bring it to 5.1 s, past the countdown, and the same Choose succeeds.
    Run(4.9f);
    EXPECT_FALSE(runtime->dialogs.Choose(0));
    Run(0.2f);
    EXPECT_TRUE(runtime->dialogs.Choose(0));
}

TEST_F(DesktopServicesTest, WithNoFillNothingShowsAndARewardedCallerIsToldNoAfterTheCall) {
    // The options are replaced before HouseAds is built, so the test does not depend on whether
    // they are read at construction or at each call.
    runtime->options.houseAds = {false, false, false, 5, 6};
    HouseAds ads(runtime);
    ads.ShowBanner(BannerPosition::Top);
    EXPECT_FALSE(runtime->banner);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    EXPECT_TRUE(runtime->dialogs.Empty());
    std::vector<bool> told;
    ads.ShowRewarded([&](bool completed) { told.push_back(completed); });
    // A caller may still be setting itself up when ShowRewarded returns, so even an immediate
    // refusal waits for the next step.
    EXPECT_TRUE(told.empty()) << "never inside the call";
    // A step of zero seconds delivers postponed callbacks without moving the clock.
    runtime->Step(0);
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST_F(DesktopServicesTest, TheAlertTellsWhichButtonAndAlertsStack) {
    DialogAlert alert(runtime);
    std::vector<int> chosen;
    alert.ShowAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                    [&](int b) { chosen.push_back(b); });
    alert.ShowAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                    [&](int b) { chosen.push_back(b); });
    EXPECT_EQ(runtime->dialogs.Size(), 2u);
    EXPECT_EQ(Top()->buttons, (std::vector<std::string>{"Yes", "No"}));
    // The index follows the order of the buttons: 1 is "No" and 0 is "Yes". Each Choose answers
    // one alert and removes it, so the second call reaches the alert that is left.
    runtime->dialogs.Choose(1);
    runtime->dialogs.Choose(0);
    EXPECT_EQ(chosen, (std::vector<int>{1, 0}));
}

TEST_F(DesktopServicesTest, TheRatingPromptIsNeverStackedOnItself) {
    RatingDialog rating(runtime);
    EXPECT_TRUE(rating.CanRequestReview());
    rating.RequestReview();
    EXPECT_FALSE(rating.CanRequestReview());
    // Called although CanRequestReview has just said no: RequestReview itself must ignore the
    // repeat, not rely on callers asking first.
    rating.RequestReview();
    EXPECT_EQ(runtime->dialogs.Count("rating"), 1);
}

TEST_F(DesktopServicesTest, OnlyHttpsLinksReachTheOpener) {
    std::vector<std::string> opened;
    // The injected opener records the address instead of starting a browser. Returning true
    // reports success, so an accepted link leaves no dialog behind.
    HttpsLinks links(runtime, [&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* bad : {"http://example.com", "file:///etc/passwd", "https://", "https:///x",
                            "javascript:alert(1)", "https://a b", "https://x\n--flag", "; rm -rf ~", ""}) {
        links.OpenUrl(bad);
        ASSERT_TRUE(Top()) << bad;
        EXPECT_EQ(Top()->title, "LINK NOT OPENED") << bad;
        runtime->dialogs.Choose(0);
    }
    EXPECT_TRUE(opened.empty());
    links.OpenUrl("https://example.com/ombrel?x=1");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/ombrel?x=1"});
    EXPECT_TRUE(runtime->dialogs.Empty());
}

// The folder and the settings outlive each JsonLinesAnalytics a test opens. Calling Open again
// over the same pair therefore acts as a restart of the game.
class AnalyticsFileTest : public DesktopServicesTest {
protected:
    test::TempFolder dir;
    MemorySettingsStore settings;
    // The default cap is 1,048,576 bytes, far more than these tests write, so the file rotates
    // only where a test passes a smaller cap. The clock is fixed at zero to make the time field
    // predictable.
    std::unique_ptr<JsonLinesAnalytics> Open(int64_t cap = 1 << 20) {
        return std::make_unique<JsonLinesAnalytics>(dir.Path(), settings, runtime, "1.2.3", cap,
                                                    [] { return int64_t{0}; });
    }
    // A missing file gives an empty list. A line that is not whole JSON makes parse throw and so
    // fails the test, which means that each use also checks the format.
    std::vector<nlohmann::json> Lines(const char* name = JsonLinesAnalytics::FILE_NAME) {
        std::ifstream in(dir / name);
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AnalyticsFileTest, EachEventIsOneJsonLineWithTimeInstallAndVersion) {
    auto analytics = Open();
    bool activated = false;
    analytics->Initialize([&] { activated = true; });
    // Initialize only asks; both the flag and the callback wait for the next step.
    EXPECT_FALSE(analytics->IsInitialized());
    runtime->Step(0);
    EXPECT_TRUE(activated && analytics->IsInitialized());
    analytics->LogEvent("OpeningGameStateScane",
                        {{"scaneID", std::string("LevelUPUI")}, {"level", std::string("4")}});
    // The level is text in the first event and an integer in the second. The file must keep that
    // difference, so "4" and 4 are compared separately below.
    analytics->LogEvent("fb_mobile_level_achieved", {{"fb_level", int64_t{4}}});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "OpeningGameStateScane");
    EXPECT_EQ(lines[0]["params"]["level"], "4");
    EXPECT_EQ(lines[1]["params"]["fb_level"], 4);
    EXPECT_EQ(lines[1]["time"], "1970-01-01T00:00:00Z");
    EXPECT_EQ(lines[1]["version"], "1.2.3");
    EXPECT_EQ(lines[1]["install"].get<std::string>().size(), 32u);
    // The five fields are event, params, time, install and version. Adding a field to the line
    // breaks this check on purpose.
    EXPECT_EQ(lines[1].size(), 5u) << "nothing else: no paths, users or machine names";
    // The same install keeps its id.
    std::string id = analytics->InstallId();
    EXPECT_EQ(Open()->InstallId(), id);
}

TEST_F(AnalyticsFileTest, TurnedOffItWritesNothingAndStaysOffAfterARestart) {
    auto analytics = Open();
    analytics->SetEnabled(false);
    // The first object is destroyed before the second opens, so the off state can come only from
    // what was stored.
    analytics.reset();
    analytics = Open();
    EXPECT_FALSE(analytics->IsEnabled());
    analytics->ActivateApp();
    analytics->LogEvent("AdClickButton", {{"buttonID", std::string("LostGame")}});
    // Not even an empty file may appear, whether from opening or from the two calls.
    EXPECT_FALSE(std::filesystem::exists(dir / JsonLinesAnalytics::FILE_NAME));
}

TEST_F(AnalyticsFileTest, APassedCapRotatesTheFile) {
    // Each line carries five fields, among them a 32-character id, and is over 100 bytes long. A
    // hundred events therefore pass 4096 bytes more than twice.
    auto analytics = Open(4096);
    for (int i = 0; i < 100; ++i)
        analytics->LogEvent("AdClickButton", {{"buttonID", std::string("DiamondsGift")}});
    EXPECT_LE(std::filesystem::file_size(dir / JsonLinesAnalytics::FILE_NAME), 4096u);
    EXPECT_TRUE(std::filesystem::exists(dir / JsonLinesAnalytics::ROTATED_NAME));
    // The sum may be below 100 because repeated rotation can drop the oldest lines; a sum above
    // 100 would mean that a line was kept twice.
    EXPECT_EQ(Lines().size() + Lines(JsonLinesAnalytics::ROTATED_NAME).size() <= 100u, true);
    EXPECT_FALSE(Lines().empty());
}

TEST_F(AnalyticsFileTest, AFileThatIsNotOursIsKeptAsideUntouched) {
    { std::ofstream(dir / JsonLinesAnalytics::FILE_NAME) << "my own notes\n"; }
    auto analytics = Open();
    ASSERT_TRUE(analytics->Warning());
    EXPECT_NE(analytics->Warning()->find("kept as"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(dir / "analytics.jsonl.foreign-1"), "my own notes\n");
    // Logging goes on in a new file after the old one is set aside. Lines() would throw on "my own
    // notes", so this also shows that the two were not mixed.
    analytics->ActivateApp();
    EXPECT_EQ(Lines().size(), 1u);
}

// The leaderboard file (SQLite): not in the web build, whose board is StoredLeaderboard.
#if OMBREL_HAS_SQLITE
class LeaderboardTest : public DesktopServicesTest {
protected:
    // Outlives the boards made in a test, so that one board can read what an earlier one wrote.
    test::TempFolder dir;
};

TEST_F(LeaderboardTest, ScoresAreKeptRankedAndTheBestIsLoadedAfterTheCall) {
    {
        // The inner scope closes this board before the next one opens the file, so the scores
        // checked later have come from disk.
        SqliteLeaderboard board(dir / SqliteLeaderboard::FILE_NAME, runtime);
        int logins = 0;
        board.SetLoginHandler([&] { ++logins; });
        board.Initialize();
        EXPECT_FALSE(board.IsInitialized());
        runtime->Step(0);
        EXPECT_TRUE(board.IsInitialized());
        EXPECT_EQ(logins, 1);
        for (int64_t s : {40, 120, 75}) board.ReportScore("Score", s);
        // Higher than each value under "Score", so a query that mixed the names would load 999
        // instead of 120.
        board.ReportScore("Other", 999);
    }
    SqliteLeaderboard board(dir / SqliteLeaderboard::FILE_NAME, runtime);
    // none starts with a value: finding it empty later proves that the callback ran and reported
    // no score.
    std::optional<int64_t> loaded, none = 1;
    board.LoadScore("Score", [&](std::optional<int64_t> s) { loaded = s; });
    board.LoadScore("Nobody's", [&](std::optional<int64_t> s) { none = s; });
    runtime->Step(0);
    EXPECT_EQ(loaded, 120);
    EXPECT_EQ(none, std::nullopt);
    board.ShowLeaderboard();
    ASSERT_TRUE(Top() && Top()->kind == "leaderboard");
    ASSERT_EQ(Top()->rows.size(), 3u);
    // The text compared is exactly 13 characters long, and 12 for the last row; whatever follows
    // in a row is left open.
    EXPECT_EQ(Top()->rows[0].substr(0, 13), " 1.  You  120");
    EXPECT_EQ(Top()->rows[2].substr(0, 12), " 3.  You  40");
}

TEST_F(LeaderboardTest, NamesThatLookLikeSqlAreJustNames) {
    SqliteLeaderboard board(dir / SqliteLeaderboard::FILE_NAME, runtime);
    board.ReportScore("x'); DROP TABLE scores; --", 5);
    board.ReportScore("Score", 7);
    // The name must be stored and looked up as plain text. The table also has to survive the first
    // report, or the score for "Score" could not be read back.
    EXPECT_EQ(board.Best("x'); DROP TABLE scores; --", 5).size(), 1u);
    EXPECT_EQ(board.Best("Score", 5).size(), 1u);
}

TEST_F(LeaderboardTest, ADamagedFileIsKeptAsideAndAFreshBoardStarts) {
    { std::ofstream(dir / SqliteLeaderboard::FILE_NAME) << std::string(4096, 'x'); }
    // The block of x bytes lacks the header that begins a SQLite database. The constructor already
    // notices this, since the warning is checked before any other call.
    SqliteLeaderboard board(dir / SqliteLeaderboard::FILE_NAME, runtime);
    ASSERT_TRUE(board.Warning());
    EXPECT_NE(board.Warning()->find("leaderboard.db.corrupt-1"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(dir / "leaderboard.db.corrupt-1"), std::string(4096, 'x'));
    board.ReportScore("Score", 3);
    EXPECT_EQ(board.Best("Score", 1).at(0).score, 3);
}

#endif

class ShareTest : public DesktopServicesTest {
protected:
    test::TempFolder dir;
    // The temporary stream closes at the end of its statement, so the bytes are on disk before the
    // path is returned. Binary mode keeps them unchanged on platforms that translate line ends.
    std::filesystem::path Made(const std::string& name, const std::string& bytes) {
        std::filesystem::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::string clipboard;
    // The returned function captures this, so it must not outlive the fixture. Returning true
    // tells the share that the text was copied.
    PicturesShare::Clipboard Clip() {
        return [this](const std::string& t) {
            clipboard = t;
            return true;
        };
    }
};

TEST_F(ShareTest, FilesGoToThePicturesFolderAndTheMessageToTheClipboard) {
    // Neither level of the target folder exists yet, so the share has to create both.
    PicturesShare share(runtime, dir / "Pictures" / "Ombrel", {"me", "SECRET-KEY", "game"}, Clip());
    // A clock fixed at zero gives the stamp 19700101-000000 and forces the second share to meet a
    // name already in use.
    share.clock = [] { return int64_t{0}; };
    auto png = Made("screenshot.png", "png-bytes"), gif = Made("animated_screenshot.gif", "gif-bytes");
    share.Share("Awesome! I've just scored 5 in Ombrel! #Ombrel", {png.string(), gif.string()});
    ASSERT_EQ(share.LastWritten().size(), 2u);
    EXPECT_EQ(share.LastWritten()[0].filename(), "screenshot-19700101-000000.png");
    EXPECT_EQ(test::ReadBytes(share.LastWritten()[1]), "gif-bytes");
    EXPECT_EQ(clipboard, "Awesome! I've just scored 5 in Ombrel! #Ombrel");
    ASSERT_TRUE(Top() && Top()->kind == "share");
    EXPECT_NE(Top()->message.find((dir / "Pictures" / "Ombrel").string()), std::string::npos)
        << "it says where";
    // A second press while the answer is up shares nothing again; after it, a new share keeps both.
    share.Share("again", {png.string()});
    EXPECT_EQ(runtime->dialogs.Size(), 1u);
    runtime->dialogs.Choose(0);
    share.Share("again", {png.string()});
    ASSERT_EQ(share.LastWritten().size(), 1u);
    // The stamp is the same as before, so "-2" is added rather than overwriting the first picture.
    // LastWritten describes the latest share alone, hence one entry.
    EXPECT_EQ(share.LastWritten()[0].filename(), "screenshot-19700101-000000-2.png");
    for (const std::string& row : Top()->rows) EXPECT_EQ(row.find("SECRET-KEY"), std::string::npos);
}

TEST_F(ShareTest, AFolderThatCannotBeMadeOrAMissingFileIsToldAndNothingCrashes) {
    // A regular file named Pictures stops a folder of that name, and so the one below it, from
    // being created.
    Made("Pictures", "a file where the folder should be");
    PicturesShare share(runtime, dir / "Pictures" / "Ombrel", {}, {});
    share.Share("msg", {Made("screenshot.png", "x").string()});
    ASSERT_TRUE(Top());
    EXPECT_EQ(Top()->title, "NOTHING SAVED");
    EXPECT_NE(Top()->rows.at(0).find("cannot use the folder"), std::string::npos);
    EXPECT_EQ(Top()->rows.back(), "Message: msg") << "without a clipboard the message is shown";
    runtime->dialogs.Choose(0);
    PicturesShare fine(runtime, dir / "Elsewhere", {}, {});
    // The path is passed without making the file, as when a recording has not been written out
    // yet.
    fine.Share("msg", {(dir / "not-made-yet.gif").string()});
    EXPECT_NE(Top()->rows.at(0).find("not-made-yet.gif is not ready"), std::string::npos);
}

}  // namespace
