// The house advertisements on a headless run through the script: a continue paid by a watched
// advertisement, one closed early, and no fill.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"
#include "nlohmann/json.hpp"
#include "platform/Registry.h"
#include "player/PlayerController.h"

namespace {

// gtest builds a new fixture for each TEST_F, so each test gets its own session and in-memory
// store.
class HouseAdScriptTest : public ::testing::Test {
protected:
    app::Options Memory() {
        app::Options o;
        o.headless = true;
        o.memoryStore = true;
        o.seed = 3;
        return o;
    }
    // Memory() runs while the fixture is still being constructed, before session exists. That
    // works because it reads no member.
    app::Session session{Memory()};
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        // The session outlives the script, so a later Run goes on where the last one stopped. At
        // 1/60 s a frame, 60 frames make one second.
        app::RunScript(session, in, out, 1.0f / 60.0f);
        return out.str();
    }
    nlohmann::json Dump() { return nlohmann::json::parse(Run("dump\n")); }
    // A run that has just died, its game-over screen up.
    void DieOnARun() {
        // The death is raised through the event itself, so no branch has to be hit.
        Run("frames 2\ncall GameManager.StartGame\nframes 2\n");
        Ombrel::PlayerController::PlayerDie->Invoke();
        Run("frames 40\n");
        ASSERT_EQ(Dump()["GameState"], "Paused");
    }
};

TEST_F(HouseAdScriptTest, AWatchedAdvertisementContinuesTheRunWithTheBonus) {
    DieOnARun();
    int diamonds = Dump()["Diamonds"];
    Run("call UIManager.WatchAdForLostGame\n");
    auto top = nlohmann::json::parse(Run("dialog\n"));
    EXPECT_EQ(top["kind"], "rewarded");
    // 361 frames are one more than six seconds, against the single second waited in the
    // early-close test.
    Run("frames 361\ndialog choose 0\n");
    EXPECT_EQ(Dump()["Diamonds"], diamonds + 3);
    Run("frames 300\n");
    EXPECT_EQ(Dump()["GameState"], "Playing");
}

TEST_F(HouseAdScriptTest, ClosedEarlyItGrantsNothingAndSaysSo) {
    DieOnARun();
    Run("call UIManager.WatchAdForLostGame\nframes 60\ndialog choose 0\n");
    // Closing early puts up a second dialog, which has to be dismissed too before the frames below
    // can show where the run stands.
    auto top = nlohmann::json::parse(Run("dialog\n"));
    EXPECT_EQ(top["title"], "No reward");
    Run("dialog choose 0\nframes 300\n");
    EXPECT_EQ(Dump()["GameState"], "Paused") << "the run waits on the game-over screen";
}

TEST_F(HouseAdScriptTest, WithNoFillTheRunContinuesForFree) {
    DieOnARun();
    int diamonds = Dump()["Diamonds"];
    Run("ads fill all off\ncall UIManager.WatchAdForLostGame\n");
    // With no dialog up, the command prints an empty object.
    EXPECT_EQ(nlohmann::json::parse(Run("dialog\n")), nlohmann::json::object());
    Run("frames 300\n");
    EXPECT_EQ(Dump()["GameState"], "Playing");
    EXPECT_EQ(Dump()["Diamonds"], diamonds);
}

TEST_F(HouseAdScriptTest, AnAlertOverARunHoldsTheRunUntilItCloses) {
    Run("frames 2\ncall GameManager.StartGame\nframes 30\n");
    int frame = Dump()["frame"];
    platform::Registry().alert->ShowAlert("Exit Game", "Are you sure you want to exit?", "Yes", "No",
                                          [](int) {});
    Run("frames 120\n");
    // The 120 frames asked for are not made up later: after the alert closes, 10 more frames add
    // exactly 10.
    EXPECT_EQ(Dump()["frame"], frame) << "nothing moves behind the alert";
    // The alert's callback does nothing with the answer, so closing it is the only effect.
    Run("dialog choose 1\nframes 10\n");
    EXPECT_EQ(Dump()["frame"], frame + 10);
    EXPECT_EQ(Dump()["GameState"], "Playing");
}

TEST_F(HouseAdScriptTest, BadAdsAndDialogLinesAreRefused) {
    // The third line is well formed, but no dialog is up in a fresh session.
    for (const char* line :
         {"ads fill movies on\n", "ads fill all maybe\n", "dialog choose 0\n", "dialog choose x\n"}) {
        EXPECT_THROW(Run(line), app::ScriptError) << line;
    }
}

}  // namespace
