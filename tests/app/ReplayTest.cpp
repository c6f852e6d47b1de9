// Replays: the file form, a bot run played back to the same state hash, and one golden replay
// that pins the game's behaviour.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Bot.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "engine/Tags.h"
#include "flow/GameNames.h"
#include "support/GameFixture.h"

namespace {

class ReplayTest : public support::GameFixture {
protected:
    // A bot run of `frames` frames from a fresh program with the given seed, as a replay.
    app::Replay Record(uint64_t runSeed, int frames, app::BotSettings settings = {}) {
        seed = runSeed;
        fakes.settings->DeleteAll();  // every run starts from a fresh store, as a replay does
        RestartProgram();
        app::Bot bot(settings);
        app::Replay r{runSeed, support::FRAME_TIME, 0, {}, {}};
        for (; r.frames < frames && !bot.finished(); ++r.frames) {
            bot.BeforeFrame(world(), r.frames);
            Step();
            bot.AfterFrame();
        }
        r.events = bot.events();
        r.hash = world().StateHash();
        return r;
    }
    uint64_t Play(const app::Replay& r) {
        seed = r.seed;
        fakes.settings->DeleteAll();
        RestartProgram();
        return app::PlayReplay(world(), r);
    }
};

std::string Hex(uint64_t v) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

TEST_F(ReplayTest, ABotRunPlaysBackToItsHashEveryTime) {
    app::Replay recorded = Record(11, 1800, {.continues = 0});
    ASSERT_FALSE(recorded.events.empty());
    EXPECT_EQ(Play(recorded), *recorded.hash);
    EXPECT_EQ(Play(recorded), *recorded.hash);
    // Without its taps the run goes elsewhere.
    app::Replay untapped = recorded;
    std::erase_if(untapped.events, [](const app::ReplayEvent& e) { return e.IsTap(); });
    EXPECT_NE(Play(untapped), *recorded.hash);
}

TEST_F(ReplayTest, EveryPolicyPlaysBackToItsHash) {
    for (app::BotPolicy policy : {app::BotPolicy::Perfect, app::BotPolicy::NeverTap, app::BotPolicy::Human}) {
        SCOPED_TRACE(app::BotPolicyName(policy));
        app::Replay recorded = Record(12, 1800, app::SettingsForPolicy(policy, 12, support::FRAME_TIME));
        EXPECT_EQ(Play(recorded), *recorded.hash);
    }
}

TEST_F(ReplayTest, TheHumanBotIsSeeded) {
    auto taps = [&](uint64_t botSeed) {
        std::vector<int64_t> frames;
        for (const app::ReplayEvent& e :
             Record(5, 2400, app::SettingsForPolicy(app::BotPolicy::Human, botSeed, support::FRAME_TIME))
                 .events)
            if (e.IsTap()) frames.push_back(e.frame);
        return frames;
    };
    std::vector<int64_t> first = taps(1);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(taps(1), first);
    EXPECT_NE(taps(2), first);  // another seed reacts at other moments on the same column
}

TEST_F(ReplayTest, TheFileFormKeepsEverything) {
    app::Replay r{42,
                  1.0f / 48.0f,
                  900,
                  {{0, "GameManager.StartGame"}, {50, ""}, {51, ""}, {60, "", true}},
                  0x0123456789abcdefull};
    std::stringstream file;
    app::WriteReplay(file, r);
    app::Replay back = app::ReadReplay(file);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.frameTime, r.frameTime);
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_EQ(back.events, r.events);
    EXPECT_EQ(back.hash, r.hash);
}

TEST(ReplayFileTest, ABadReplayNamesItsLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "replay: empty file"},
        {"not-a-replay 1\n", "replay line 1: not an ombrel replay (version 1)"},
        {"ombrel-replay 1\nseed x\n", "replay line 2: expected a non-negative integer, got \"x\""},
        {"ombrel-replay 1\nframes -5\n", "replay line 2: expected a non-negative integer, got \"-5\""},
        {"ombrel-replay 1\ntap -1\n", "replay line 2: expected a non-negative integer, got \"-1\""},
        {"ombrel-replay 1\nhash xyz\n", "replay line 2: expected a hexadecimal hash, got \"xyz\""},
        {"ombrel-replay 1\nframeTime 2\n", "replay line 2: expected a frame time in (0, 0.25], got \"2\""},
        {"ombrel-replay 1\ntap 9\ntap 3\n", "replay line 3: events must come in frame order"},
        {"ombrel-replay 1\n# a note\njump 3\n", "replay line 3: unknown entry \"jump\""},
        {"ombrel-replay 1\ncall 3\n", "replay line 2: malformed \"call\""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            app::ReadReplay(in);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ReplayError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// A run that no longer ends where it was recorded is a failure: said on stderr, with its own status.
TEST(ReplayFileTest, AHashThatDiffersIsReportedOnStderr) {
    const std::string file = ::testing::TempDir() + "ombrel-differs.replay";
    {
        std::ofstream out(file);
        out << "ombrel-replay 1\nseed 3\nframes 5\nhash 0123456789abcdef\n";
    }
    app::Options o = app::ParseOptions({"--headless", "--replay", file});
    std::ostringstream out, err;
    EXPECT_EQ(app::RunReplayFile(o, out, err), 5);
    EXPECT_NE(err.str().find("replay: hash differs: recorded 0123456789abcdef, now "), std::string::npos)
        << err.str();
    EXPECT_EQ(out.str().find("differs"), std::string::npos);
    std::remove(file.c_str());
}

TEST(BotOptionsTest, RecordingRunsWithTheBotOrInTheWindowAndReplaysRunHeadlessAlone) {
    app::Options o = app::ParseOptions({"--headless", "--bot", "--record", "run.replay", "--seed", "4"});
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.record, "run.replay");
    EXPECT_EQ(app::ParseOptions({"--headless", "--replay", "run.replay"}).replay, "run.replay");
    EXPECT_TRUE(app::ParseOptions({"--bot"}).bot);  // the bot may also play in the window
    // The window records what the player (or the demo bot) does.
    EXPECT_EQ(app::ParseOptions({"--record", "x"}).record, "x");
    EXPECT_EQ(app::ParseOptions({"--bot", "--record", "x"}).record, "x");
    for (std::vector<std::string> bad : {std::vector<std::string>{"--replay", "x"},
                                         {"--headless", "--record", "x"},
                                         {"--headless", "--bot", "--replay", "x"},
                                         {"--headless", "--replay", "x", "--script", "y"}})
        EXPECT_THROW(app::ParseOptions(bad), app::UsageError);
}

// One fixed run on level 1: the start, a few taps (the second of a pair falls within a turn).
constexpr const char* GOLDEN_REPLAY = R"(ombrel-replay 1
seed 7
frameTime 0.0166666675
frames 2400
call 30 GameManager.StartGame
tap 150
tap 155
tap 400
tap 700
tap 1100
)";
// The state hash after the golden replay. Later work that changes the game's behaviour changes it.
constexpr uint64_t GOLDEN_HASH = 0x79e91a4b68c0c11e;

TEST_F(ReplayTest, TheGoldenReplayEndsOnItsPinnedHash) {
    std::istringstream in(GOLDEN_REPLAY);
    app::Replay golden = app::ReadReplay(in);
    uint64_t hash = Play(golden);
    EXPECT_EQ(hash, GOLDEN_HASH)
        << "The golden replay now ends on state hash 0x" << Hex(hash) << ".\n"
        << "If the game's behaviour changed on purpose, set GOLDEN_HASH in tests/app/ReplayTest.cpp to 0x"
        << Hex(hash)
        << " (the same value `game --headless --replay FILE` prints for GOLDEN_REPLAY saved as FILE).";
}

}  // namespace

namespace {

// The hash covers what the game sees: numbering tags in another order (as a process that used some
// of them first would) must not change it. Each test runs in a process of its own, so this fixture
// numbers the game's tags backwards before the scene ever sees them.
class ReversedTagsReplayTest : public ReplayTest {
protected:
    void SetUp() override {
        const char* tags[] = {"SomeOtherTag",           Ombrel::Tag::LAZER_BOX,     Ombrel::Tag::COLOR_BOX,
                              Ombrel::Tag::LAZER_CUBE,  Ombrel::Tag::COLOR_CUBE,    Ombrel::Tag::BLACK_CUBE,
                              Ombrel::Tag::SHIELD,      Ombrel::Tag::MAGNET,        Ombrel::Tag::SPEED_UP,
                              Ombrel::Tag::GIFT,        Ombrel::Tag::DIAMOND,       Ombrel::Tag::GOLD,
                              Ombrel::Tag::MAIN_CAMERA, Ombrel::Tag::PLAYER,        Ombrel::Tag::BRANCH_CUBE,
                              Ombrel::Tag::BRANCH,      Ombrel::Tag::TRUNK_MANAGER, Ombrel::Tag::TRUNK};
        for (const char* tag : tags) engine::Tags::Id(tag);
        ReplayTest::SetUp();
    }
};

TEST_F(ReversedTagsReplayTest, TheGoldenHashDoesNotDependOnTheOrderTagsWereFirstUsed) {
    std::istringstream in(GOLDEN_REPLAY);
    EXPECT_EQ(Hex(Play(app::ReadReplay(in))), Hex(GOLDEN_HASH));
}

}  // namespace
