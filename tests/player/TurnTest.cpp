// The tap and the quarter turn: one turn per tap however quickly taps follow, the orientation always
// ending exactly at fixedAngle, the direction reversal at multiples of the score, and the taps that
// do not count.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/ScoreManager.h"
#include "support/RunFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class TurnTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
        StartRun();
        StepSeconds(0.6f);  // the start-of-run turn is over
    }
    void Tap() {
        engine::Input::QueuePrimaryPress();
        Step();
    }
    // Degrees between the column's orientation and fixedAngle about x.
    float OffFixedAngle() {
        return Quaternion::Angle(ManagerObject().transform().rotation(),
                                 Quaternion::Euler(Figure().fixedAngle, 0, 0));
    }
    int StepUntilTurnEnds() {
        int frames = 0;
        while (Figure().isRotatingTrunk && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
    void SetScore(int score) {
        auto& scores = **Ombrel::ScoreManager::Instance;
        scores.AddScore(score - scores.Score());
    }
};

TEST_F(TurnTest, TheStartOfRunTurnFacesTheFigureAlongTheColumn) {
    EXPECT_LT(Quaternion::Angle(Figure().transform().rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    EXPECT_TRUE(Figure().isPlayerRotated);
    EXPECT_NEAR(Figure().transform().forward().x, 1, 1e-5f);
}

TEST_F(TurnTest, ATapTurnsTheColumnAQuarterTurnAndHoldsCarrierAndCameraMeanwhile) {
    float carrierX = Carrier().transform().position().x;
    Tap();
    ASSERT_TRUE(Figure().isRotatingTrunk);
    EXPECT_EQ(Figure().rotateAngle, 90);
    int frames = StepUntilTurnEnds();
    // 90 degrees at 500 per second, plus the frame that sets the final orientation.
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(Figure().fixedAngle, 90);
    EXPECT_LT(OffFixedAngle(), 1e-3f);
    EXPECT_FLOAT_EQ(Carrier().transform().position().x, carrierX);
    EXPECT_EQ(Figure().checkRotateTrunk, 1);
}

class SecondTapTest : public TurnTest, public ::testing::WithParamInterface<int> {};

TEST_P(SecondTapTest, TwoTapsWithinOneQuarterTurnGiveOneQuarterTurn) {
    Tap();
    Step(GetParam());
    Tap();
    StepUntilTurnEnds();
    Step(5);
    EXPECT_EQ(Figure().checkRotateTrunk, 2);
    EXPECT_EQ(Figure().fixedAngle, 90);
    EXPECT_LT(OffFixedAngle(), 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(FramesBetween, SecondTapTest, ::testing::Values(0, 3, 9));

TEST_F(TurnTest, AReversalDuringATurnEndsItEarlyButExactlyOnFixedAngle) {
    Tap();
    Step(3);  // a third of the way
    SetScore(Manager().changeRotateDirectionScore);
    Step();  // the figure sees the multiple and reverses
    ASSERT_TRUE(engine::Vector3::Approximately(Figure().dirRotate, {-1, 0, 0}));
    Tap();  // dropped, but the running turn now aims at -90
    EXPECT_EQ(Figure().rotateAngle, -90);
    StepUntilTurnEnds();
    EXPECT_EQ(Figure().fixedAngle, 90);
    EXPECT_LT(OffFixedAngle(), 1e-3f);
    // The next turn goes the other way, back to the start.
    Tap();
    StepUntilTurnEnds();
    EXPECT_EQ(Figure().fixedAngle, 0);
    EXPECT_LT(OffFixedAngle(), 1e-3f);
}

TEST_F(TurnTest, TheOrientationEndsOnFixedAngleAtAnyFrameTime) {
    for (float dt : {1 / 30.0f, 1 / 47.0f, 1 / 144.0f}) {
        engine::Input::QueuePrimaryPress();
        world().Step(dt);
        while (Figure().isRotatingTrunk) world().Step(dt);
        EXPECT_LT(OffFixedAngle(), 1e-3f) << "frame time " << dt;
    }
    EXPECT_EQ(Figure().fixedAngle, 270);
}

TEST_F(TurnTest, OnRotatePlayerLevelsTheCarrierTurnsAndTheColumnStays) {
    Column().level->isRotatePlayer = true;
    Tap();
    StepUntilTurnEnds();
    EXPECT_LT(Quaternion::Angle(Carrier().transform().rotation(), Quaternion::Euler(90, 0, 0)), 1e-3f);
    EXPECT_LT(Quaternion::Angle(ManagerObject().transform().rotation(), Quaternion::Identity()), 1e-3f);
    // The figure went round the column: from the up side to the forward side of a positive turn.
    Vector3 at = Figure().transform().position();
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(at.z, 0.5f, 1e-4f);
}

TEST_F(TurnTest, TapsDoNotCountWhileTouchIsDisabledOrOutsideAPlayingRun) {
    Figure().touchDisable = true;
    Tap();
    EXPECT_EQ(Figure().checkRotateTrunk, 0);
    EXPECT_FALSE(Figure().isRotatingTrunk);
    Figure().touchDisable = false;
    Ombrel::PlayerController::PlayerDie->Invoke();  // the run pauses
    ASSERT_EQ(Manager().GameState(), Ombrel::GameState::Paused);
    Tap();
    EXPECT_EQ(Figure().checkRotateTrunk, 0);
    EXPECT_EQ(Figure().fixedAngle, 0);
}

TEST_F(TurnTest, TheDirectionReversesAtMultiplesOnlyOnceEveryThreeSeconds) {
    // On the game-over screen the score rests where the test puts it; the reversal runs there too.
    Ombrel::PlayerController::PlayerDie->Invoke();
    Manager().changeRotateDirectionScore = 10;
    SetScore(9);
    Step();
    EXPECT_EQ(Figure().dirTurn, 1);
    SetScore(10);
    Step();
    EXPECT_EQ(Figure().dirTurn, -1);
    EXPECT_TRUE(Vector3::Approximately(Figure().dirRotate, {-1, 0, 0}));
    SetScore(20);  // reached within 3 s of the last reversal: none
    StepSeconds(2.5f);
    EXPECT_EQ(Figure().dirTurn, -1);
    StepSeconds(0.6f);  // re-armed while the score rests on a multiple
    EXPECT_EQ(Figure().dirTurn, 1);
    StepSeconds(3.1f);
    EXPECT_EQ(Figure().dirTurn, -1);
}

TEST_F(TurnTest, AZeroReversalIntervalNeverReverses) {
    Manager().changeRotateDirectionScore = 0;
    SetScore(20);
    StepSeconds(4);
    EXPECT_EQ(Figure().dirTurn, 1);
}

}  // namespace
