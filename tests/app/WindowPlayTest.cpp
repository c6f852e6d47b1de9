// The window's fixed game clock, and its record of the player's input replaying headless.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "app/FixedStep.h"
#include "app/Replay.h"
#include "app/WindowRecord.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "support/GameFixture.h"

namespace {

constexpr double STEP = 1.0 / 60.0;

struct DisplayCase {
    const char* name;
    double frameSeconds;  // the display's frame time
    int frames;
    int steps;  // game steps over those frames
    int mostInOneFrame;
};

class FixedStepCases : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FixedStepCases, StepsAtSixtyHertzWhateverTheDisplay) {
    const DisplayCase& c = GetParam();
    app::FixedStep clock(STEP, 0.1);
    int steps = 0, most = 0;
    for (int i = 0; i < c.frames; ++i) {
        int n = clock.Advance(c.frameSeconds);
        steps += n;
        most = std::max(most, n);
        EXPECT_GE(clock.alpha(), 0.0);
        EXPECT_LT(clock.alpha(), 1.0);
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(most, c.mostInOneFrame);
}

INSTANTIATE_TEST_SUITE_P(Displays, FixedStepCases,
                         ::testing::Values(DisplayCase{"Hz30", 1.0 / 30.0, 30, 60, 2},
                                           DisplayCase{"Hz60", 1.0 / 60.0, 60, 60, 1},
                                           DisplayCase{"Hz144", 1.0 / 144.0, 144, 60, 1},
                                           // A stall of two seconds owes at most 0.1 s: six steps.
                                           DisplayCase{"Stall", 2.0, 1, 6, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FixedStepTest, ResetForgetsTimeOwedAndBackwardClocksOweNothing) {
    app::FixedStep clock(STEP, 0.1);
    EXPECT_EQ(clock.Advance(STEP * 0.9), 0);
    clock.Reset();
    EXPECT_EQ(clock.Advance(STEP * 0.5), 0);
    EXPECT_EQ(clock.Advance(-1.0), 0);
    EXPECT_EQ(clock.Advance(STEP * 0.5), 1);
}

class WindowRecordTest : public support::GameFixture {};

// Taps queued for a step, the back key and an operation a button calls between steps: the written
// replay plays the same run headless, to the same hash.
TEST_F(WindowRecordTest, AWindowRecordingReplaysToItsHash) {
    constexpr int64_t STEPS = 900;
    app::Replay replay;
    {
        app::WindowRecord record(world());
        for (int64_t step = 0; step < STEPS; ++step) {
            if (step == 20) {
                ASSERT_TRUE(world().operations().Call("GameManager.StartGame"));
            }
            if (step % 97 == 50) engine::Input::QueuePrimaryPress();
            if (step == 600) engine::Input::QueueBackRelease();
            record.BeforeStep(step);
            Step();
        }
        replay = record.ToReplay(seed, support::FRAME_TIME, STEPS);
    }
    ASSERT_EQ(replay.frames, STEPS);
    EXPECT_EQ(replay.events.front(), (app::ReplayEvent{20, "GameManager.StartGame"}));
    EXPECT_TRUE(std::any_of(replay.events.begin(), replay.events.end(),
                            [](const app::ReplayEvent& e) { return e.back && e.frame == 600; }));
    // A replay plays on an empty store, as the recording started on one.
    fakes.settings->DeleteAll();
    RestartProgram();
    EXPECT_EQ(app::PlayReplay(world(), replay), *replay.hash);
}

}  // namespace
