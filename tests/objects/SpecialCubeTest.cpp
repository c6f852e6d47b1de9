// The colour box and the laser as far as the figure starts them: the colour box ends after its
// fourth branch, the laser after its fourth volley, each by the common ending rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/Physics.h"
#include "flow/GameManager.h"
#include "objects/BranchController.h"
#include "objects/ColorCube.h"
#include "objects/LazerControl.h"
#include "player/PlayerController.h"
#include "store/SoundManager.h"
#include "support/RunFixture.h"

namespace {

using support::Side;

class SpecialCubeTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
    }
    Ombrel::ColorCube& Box() { return *Figure().colorCube->GetComponent<Ombrel::ColorCube>(); }
    Ombrel::LazerControl& Laser() { return *Figure().lazerCube->GetComponent<Ombrel::LazerControl>(); }
    void Activate(engine::Ref<engine::GameObject>& attachment, bool& flag) {
        Manager().isGamePlayPowerUpMode = true;
        flag = true;
        attachment->SetActive(true);
    }
    int RotateSounds() {
        const std::string& clip = (**Ombrel::SoundManager::Instance).rotateTrunk.clip.name;
        int n = 0;
        for (const auto& play : fakes.audio->oneShots) n += play.clip == clip;
        return n;
    }
};

TEST_F(SpecialCubeTest, TheColourBoxEndsAfterItsFourthBranchAndRecoloursEach) {
    Activate(Figure().colorCube, Manager().inColorCubeActive);
    Manager().inLazerCubeActive = true;  // still acting: the slow mode stays
    Figure().changePlayerColor = true;
    Box().CallColorBoxChangeColor();
    for (int i = 0; i < 4; ++i) {
        Ombrel::BranchController& branch = PlaceBranch(6 + i, Side::Up, 1);
        Step();
        // One contact, heard by both sides: the touched branch first, then the colour box.
        branch.OnTriggerEnter(*Box().gameObject().GetComponent<engine::BoxCollider>());
        Box().OnTriggerEnter(*branch.gameObject().GetComponent<engine::BoxCollider>());
        EXPECT_TRUE(branch.isColorBoxSwipeControl) << i;
        EXPECT_EQ(Manager().inColorCubeActive, i < 3) << i;
    }
    EXPECT_FALSE(Figure().changePlayerColor);
    EXPECT_FALSE(Figure().colorCube->activeSelf());
    EXPECT_TRUE(Manager().isGamePlayPowerUpMode);
}

TEST_F(SpecialCubeTest, TheLaserFiresFourVolleysAndEndsHalfASecondAfterItStarted) {
    Activate(Figure().lazerCube, Manager().inLazerCubeActive);
    Step();  // its first frame sets the quarter turn
    Laser().CallAutoRotateAndShotLazer();
    StepSeconds(0.18f);
    EXPECT_EQ(RotateSounds(), 0);
    StepSeconds(0.05f);
    EXPECT_EQ(RotateSounds(), 1);
    EXPECT_EQ(Laser().fixedAngle, 90);
    StepSeconds(0.3f);
    EXPECT_EQ(RotateSounds(), 4);
    EXPECT_EQ(Laser().fixedAngle, 0);  // 90, 180, 270, 360 -> 0
    EXPECT_FALSE(Manager().inLazerCubeActive);
    EXPECT_FALSE(Manager().isGamePlayPowerUpMode);
    EXPECT_FALSE(Figure().lazerCube->activeSelf());
}

TEST_F(SpecialCubeTest, ALaserStartedWithItsFlagClearFiresNothingAndStaysOn) {
    Figure().lazerCube->SetActive(true);
    Step();
    Laser().CallAutoRotateAndShotLazer();
    StepSeconds(1);
    EXPECT_EQ(RotateSounds(), 0);
    EXPECT_TRUE(Figure().lazerCube->activeSelf());
}

}  // namespace
