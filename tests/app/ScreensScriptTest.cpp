// The screens driven as a script drives them: a whole first level to the level-up chest and on to
// level 2, the daily reward under a fixed wall clock, the button list and the clock option.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/ButtonList.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Script.h"
#include "app/Session.h"
#include "app/WallClock.h"
#include "nlohmann/json.hpp"
#include "store/Clock.h"

namespace {

// The fixed seed makes a run repeatable, and the memory store lets each session start without
// saved values.
app::Options ScriptOptions(const std::string& now = "") {
    app::Options o;
    o.headless = true;
    o.memoryStore = true;
    o.seed = 1;
    o.now = now;
    return o;
}

// The dumps the script printed, in order.
std::vector<nlohmann::json> RunDumps(app::Session& s, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    app::RunScript(s, in, out, 1.0f / 60.0f);
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out.str());
    // Each dump has to be one line of JSON. Anything else the script printed would make parse
    // throw and fail the test.
    for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}

// A key absent from a dump reads as null, which has nothing to iterate, so the answer is false
// rather than an error.
bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& e : list)
        if (e == name) return true;
    return false;
}

}  // namespace

TEST(ScreensScriptTest, AScriptPlaysLevelOneOpensTheChestAndLandsOnLevelTwo) {
    // The three dumps show the title screen, the state after steering, and the state 20 frames
    // after NextLevelButton.
    app::Session session(ScriptOptions());
    // Level 1 is played without a tap: its branches all wear the figure's colour.
    auto d = RunDumps(
        session,
        "frames 2\ndump\npress PlayButton\nsteer 6000\ndump\npress NextLevelButton\nframes 20\ndump\n");
    // An ASSERT, because the indexing below needs all three dumps.
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(Has(d[0]["panels"], "Title"));
    EXPECT_TRUE(Has(d[0]["buttons"], "PlayButton"));
    EXPECT_EQ(d[0]["texts"]["CurrentLevel"], "Level 1");
    // The level-up screen with its chest opened and counted.
    EXPECT_EQ(d[1]["GameState"], "NewLevel");
    EXPECT_TRUE(Has(d[1]["panels"], "LevelUpPanel"));
    EXPECT_TRUE(d[1]["isOpenPrizeChest"]);
    EXPECT_TRUE(Has(d[1]["buttons"], "NextLevelButton"));
    EXPECT_EQ(d[1]["texts"]["SkerlMatchLevelUp"], "+8");
    // Level 2 is loaded and waits on its start screen.
    EXPECT_EQ(d[2]["Level"], 2);
    // The count includes the first scene, so 2 means one further load.
    EXPECT_EQ(d[2]["sceneLoads"], 2);
    EXPECT_EQ(d[2]["GameState"], "Prepare");
    EXPECT_EQ(d[2]["texts"]["CurrentLevel"], "Level 2");
    EXPECT_TRUE(Has(d[2]["buttons"], "PlayButton"));
}

TEST(ScreensScriptTest, TheWallClockOptionMakesTheDailyRewardReproducible) {
    std::string texts[2];
    // Two separate sessions start from the same instant, and their texts must agree.
    for (std::string& text : texts) {
        app::Session session(ScriptOptions("2026-12-24T10:00:00Z"));
        auto d = RunDumps(session, "frames 2\npress DailyRewardButton\nframes 600\ndump\n");
        text = d[0]["texts"]["DailyRewardText"];
        EXPECT_TRUE(d[0]["texts"].contains("RewardText"));
    }
    // Ten seconds of game time after the reward was taken (the seconds left are rounded down).
    EXPECT_EQ(texts[0], "REWARD IN 05:59:49");
    EXPECT_EQ(texts[0], texts[1]);
    // Both sessions are gone by now, as each lives for one pass of the loop. The clock is set
    // through a free function rather than on a session, so it is reset here by hand.
    Ombrel::InstallClock(nullptr);
}

TEST(ScreensScriptTest, EachSettingTogglesAndTheBackKeyOpensTheExitAlert) {
    app::Session session(ScriptOptions());
    // A press needs a visible object, so one frame runs after the settings open. Pressing an "On"
    // button switches that setting off, and its "Off" button is then listed.
    auto d = RunDumps(session,
                      "frames 2\npress SettingsButton\nframes 1\npress SoundOnButton\npress MusicOnButton\n"
                      "press VibrationOnButton\nframes 1\ndump\nback\nframes 1\ndump\n");
    EXPECT_TRUE(d[0]["IsMuted"]);
    EXPECT_TRUE(d[0]["IsMusicOff"]);
    EXPECT_TRUE(d[0]["IsVibrationOff"]);
    EXPECT_TRUE(Has(d[0]["buttons"], "SoundOffButton"));
    EXPECT_EQ(d[0]["exitAlertsOpen"], 0);
    EXPECT_EQ(d[1]["exitAlertsOpen"], 1);
}

TEST(ScreensScriptTest, TheButtonListNamesEveryButtonAndOperation) {
    app::Session session(ScriptOptions());
    std::ostringstream out;
    // The lines go into a set, so a count of 1 below means present, not listed exactly once.
    app::ListButtons(session.world(), out);
    std::set<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.insert(line);
    for (const char* line :
         {"button PlayButton UIManager.StartGame", "button BuyButton3 Customize.UnlockButton 3",
          "button GetPrizeButton PrizeMachine.RandomOpenChest",
          "button DailyRewardButton UIManager.GrabDailyReward 0",
          "button NextLevelButton UIManager.NextLevelButton", "call GameManager.NextLevel"})
        EXPECT_EQ(lines.count(line), 1u) << line;
    // Every button's operation is one a script can call.
    for (const std::string& line : lines) {
        // rfind with position 0 can only match at the start of the line, so this skips lines that
        // are not buttons.
        if (line.rfind("button ", 0) != 0) continue;
        std::istringstream words(line);
        std::string kind, name, op;
        // Reading by words leaves any argument behind: "button BuyButton3 Customize.UnlockButton
        // 3" gives op "Customize.UnlockButton", which must appear as a bare "call" line.
        words >> kind >> name >> op;
        EXPECT_EQ(lines.count("call " + op), 1u) << line;
    }
}

TEST(ScreensScriptTest, WallClockTimesAreCheckedAndKeptInReplays) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"2026-12-24T10:00:00Z", true},  {"2024-02-29T23:59:59Z", true},
                 {"2026-02-29T10:00:00Z", false}, {"2026-12-24 10:00:00", false},
                 {"2026-13-01T00:00:00Z", false}, {"0000-01-01T00:00:00Z", false},
                 {"2026-12-24T24:00:00Z", false}, {"", false}};
    // 29 February passes in 2024, a leap year, and fails in 2026. Month 13, year 0 and hour 24 are
    // out of range, and a space for the T with no Z is refused.
    for (const Case& c : cases) EXPECT_EQ(app::ParseUtcInstant(c.text).has_value(), c.ok) << c.text;
    // Instants count 100 ns ticks from the start of year 1, so one second is 10,000,000. 1970 lies
    // 719,162 days later, at 864,000,000,000 ticks a day.
    EXPECT_EQ(*app::ParseUtcInstant("0001-01-01T00:00:01Z"), 10'000'000);
    EXPECT_EQ(*app::ParseUtcInstant("1970-01-01T00:00:00Z"), 621'355'968'000'000'000);
    EXPECT_THROW(app::ParseOptions({"--now", "tomorrow"}), app::UsageError);

    // The instant must survive writing and reading as the same text, or a replay would run under
    // another clock.
    app::Replay r;
    r.frames = 5;
    r.now = "2026-12-24T10:00:00Z";
    std::ostringstream out;
    app::WriteReplay(out, r);
    std::istringstream in(out.str());
    EXPECT_EQ(app::ReadReplay(in).now, r.now);
    std::istringstream bad("ombrel-replay 1\nnow soon\n");
    EXPECT_THROW(app::ReadReplay(bad), app::ReplayError);
}
