// The carrier's speed modes with their ramps, its periodic adjustment of the column, and the
// camera's follow.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/CameraController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/ScoreManager.h"
#include "support/RunFixture.h"

namespace {

class CarrierTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        HoldPowerUps();  // the speed modes here are switched by hand
        StopGeneration();
    }
    float Speed() { return Carrier().parentPlayerMovingSpeed; }
    // The three speeds are read from the level at each call, so a test that edits the level
    // compares with the edited values.
    float Normal() { return Column().level->levelPlayerSpeed; }
    float Fast() { return Column().level->levelPlayerMaxSpeed; }
    float Slow() { return Column().level->powerUpGamePlayMinSpeed; }
    void SetScore(int score) {
        auto& scores = **Ombrel::ScoreManager::Instance;
        // AddScore takes a difference, so the gap to the wanted total is added: from 0,
        // SetScore(1) adds 1.
        scores.AddScore(score - scores.Score());
    }
};

// Half of the half-second ramp gives half the normal speed, within 5 percent for frame rounding.
// At 0.55 s the ramp is over and the speed must be exactly normal, neither short of it nor past
// it.
TEST_F(CarrierTest, AfterALoadTheSpeedClimbsToNormalInHalfASecond) {
    StepSeconds(0.25f);
    EXPECT_NEAR(Speed(), Normal() * 0.5f, Normal() * 0.05f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Speed(), Normal());
    EXPECT_FLOAT_EQ(Carrier().transform().position().x, 0);  // the run has not started
}

TEST_F(CarrierTest, SpeedUpRampsToTheFastSpeedOnceAndSlowsDownAtTwiceNormalPerSecond) {
    StepSeconds(0.6f);
    Manager().isSpeedUpMode = true;
    StepSeconds(0.1f);  // the ramp adds twice the fast speed per second, from the normal speed
    EXPECT_NEAR(Speed(), Normal() + Fast() * 2 * 0.1f, 0.01f);
    // After 0.4 s the ramp would have added 0.8 of the fast speed to the normal one; the speed has
    // to stop at the fast speed.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Speed(), Fast());
    Manager().isSpeedUpMode = false;
    StepSeconds(0.2f);
    // Slowing for 0.2 s takes off 0.4 of the normal speed. The further second below would take off
    // twice the normal speed, so it also shows that the fall ends at normal.
    EXPECT_NEAR(Speed(), Fast() - Normal() * 2 * 0.2f, 0.2f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Speed(), Normal());
    Manager().isSpeedUpMode = true;  // the ramp value is kept: the second speed-up jumps
    Step();
    EXPECT_FLOAT_EQ(Speed(), Fast());
}

TEST_F(CarrierTest, ASpecialCubeSlowsTheCarrierAndSpeedUpInsideABlackCubeKeepsNormal) {
    StepSeconds(0.6f);
    Manager().isGamePlayPowerUpMode = true;
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Speed(), Slow());
    // The special-cube mode is still on here, yet with the black cube active and speed-up on the
    // carrier goes back to normal speed, neither slow nor fast.
    Manager().inBlackCubeActive = true;
    Manager().isSpeedUpMode = true;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Speed(), Normal());
    Manager().inBlackCubeActive = false;
    Manager().isGamePlayPowerUpMode = false;
    // Speed-up was never switched off, so once both cube flags are cleared the carrier climbs on
    // to the fast speed.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Speed(), Fast());
}

TEST_F(CarrierTest, EveryTwoSecondsOfAScoringRunTheColumnGetsDenser) {
    int cap = Column().maxNumberOfTrunk;
    SetScore(1);
    // The first adjustment comes with the first frame that has a score, not two seconds later.
    Step();
    EXPECT_EQ(Column().maxNumberOfTrunk, cap + 5);
    EXPECT_FLOAT_EQ(Manager().trunkExistTime, 0.05f);  // 0.1 - 0.05, at its floor already
    StepSeconds(1.9f);
    EXPECT_EQ(Column().maxNumberOfTrunk, cap + 5);
    Manager().isSpeedUpMode = true;
    StepSeconds(0.2f);
    // 1.9 s stayed inside the two-second period; 0.2 s more crosses it. With speed-up on this
    // adjustment adds 10 instead of 5, so 5 + 10 = 15.
    EXPECT_EQ(Column().maxNumberOfTrunk, cap + 15);
    EXPECT_FLOAT_EQ(Manager().trunkExistTime, 0.05f);
}

TEST_F(CarrierTest, WithManyLiveSegmentsOnlyTheSlideShortens) {
    // Starts well above the 0.05 floor, so that one full step can be seen: 0.3 - 0.05 = 0.25.
    Manager().trunkExistTime = 0.3f;
    // The added entries are empty; the test needs only the length of the list.
    Column().temp.resize(76);
    int cap = Column().maxNumberOfTrunk;
    SetScore(1);
    Step();
    EXPECT_EQ(Column().maxNumberOfTrunk, cap);
    EXPECT_FLOAT_EQ(Manager().trunkExistTime, 0.25f);
}

TEST_F(CarrierTest, ALevelWithoutRoomBetweenItsSpeedsNeverAdjusts) {
    // Leaves a gap of only 0.05 between the normal and the fast speed. The 4.1 s below cover the
    // first frame and two full periods, and none of them may change the column or the slide time.
    Column().level->levelPlayerMaxSpeed = Column().level->levelPlayerSpeed + 0.05f;
    int cap = Column().maxNumberOfTrunk;
    SetScore(1);
    StepSeconds(4.1f);
    EXPECT_EQ(Column().maxNumberOfTrunk, cap);
    EXPECT_FLOAT_EQ(Manager().trunkExistTime, 0.1f);
}

class CameraTest : public CarrierTest {
protected:
    float CameraX() { return Follow().transform().position().x; }
    float FigureX() { return Figure().transform().position().x; }
};

TEST_F(CameraTest, TheBackgroundIsOneOfTheColoursAndTheCameraWaitsForTheRun) {
    engine::Color background = engine::Camera::Main()->backgroundColor;
    bool known = false;
    // Which colour gets chosen is left open, so a match with one of the tuned colours is enough.
    for (engine::Color c : tuning.player.backgroundColors)
        known = known || engine::Color::Approximately(c, background);
    EXPECT_TRUE(known);
    float x = CameraX();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(CameraX(), x);
}

TEST_F(CameraTest, TheCameraFollowsAtEightTenthsAndCatchesUpWithTheFigure) {
    // The gap before the run is the base for the later check, which looks at how much the figure
    // has gained on the camera.
    float offset = FigureX() - CameraX();
    StartRun();
    // By 0.6 s the half-second ramp is over and the carrier moves at normal speed, so the movement
    // of a single frame, divided by the frame time, gives the camera's speed.
    StepSeconds(0.6f);
    float x = CameraX();
    Step();
    // Early on the figure is less than half a unit ahead of its starting offset.
    EXPECT_NEAR((CameraX() - x) / support::FRAME_TIME, Normal() * 0.8f, 0.05f);
    StepSeconds(5);
    // It settles one unit ahead, where the catch-up makes up the missing fifth.
    EXPECT_NEAR(FigureX() - CameraX() - offset, 1, 0.05f);
    // At 0.8 of the normal speed alone the gap would keep growing; matching speeds show that it
    // has settled.
    EXPECT_NEAR(Follow().CameraSpeed(), Normal(), 0.05f);
}

TEST_F(CameraTest, TheCameraStopsDuringATurnAndWhenTheRunIsGivenUp) {
    StartRun();
    StepSeconds(0.6f);
    engine::Input::QueuePrimaryPress();
    Step();
    ASSERT_TRUE(Figure().isRotatingTrunk);
    float x = CameraX();
    Step(5);
    EXPECT_FLOAT_EQ(CameraX(), x);
    StepSeconds(0.5f);
    Manager().GameOver();
    // Read again after GameOver, so the distance covered in the half second before does not count.
    x = CameraX();
    Step(5);
    EXPECT_FLOAT_EQ(CameraX(), x);
}

}  // namespace
