// The colour cube is fair: a branch of another colour that the colour box has turned is passed as a
// correct pass at every speed a level runs at, at every frame rate, with and without the shield,
// even when the figure reaches the branch before its rebuild has finished.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "objects/ColorCube.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "support/RunFixture.h"

namespace {

using support::Side;
constexpr int GREEN = 1;  // not the figure's colour (blue) on level 1
constexpr int BRANCH_SEGMENT = 12;

struct Case {
    float speed;  // units per second
    int fps;
    bool shield;
};

class ColorCubeFairnessTest : public support::RunFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(ColorCubeFairnessTest, TheRecolouredBranchIsACorrectPass) {
    const Case c = GetParam();
    StopGeneration();
    frameTime = 1.0f / static_cast<float>(c.fps);
    Ombrel::LevelConfiguration& level = *Column().level;
    // The carrier runs at the case's speed in every mode it can be in here.
    level.levelPlayerSpeed = level.levelPlayerMaxSpeed = level.powerUpGamePlayMinSpeed = c.speed;
    Ombrel::BranchController& branch = PlaceBranch(BRANCH_SEGMENT, Side::Up, GREEN);
    Manager().isShieldMode = c.shield;
    StartRun();
    ASSERT_TRUE(StepUntil([&] { return Figure().isPlayerRunning; }));
    // The pick-up, as the figure makes it.
    Manager().isGamePlayPowerUpMode = Manager().inColorCubeActive = true;
    Figure().changePlayerColor = true;
    Figure().colorCube->SetActive(true);
    Figure().colorCube->GetComponent<Ombrel::ColorCube>()->CallColorBoxChangeColor();

    // The box, a unit ahead of the figure, turns the branch first (the branch is gone once passed).
    ASSERT_TRUE(StepUntil([&] { return branch.isColorBoxSwipeControl; }, c.fps * 10));
    const float branchX = static_cast<float>(BRANCH_SEGMENT);
    ASSERT_TRUE(StepUntil([&] { return Carrier().transform().position().x > branchX + 1.5f || deaths > 0; },
                          c.fps * 10));
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(Manager().totalTrueCollison, 1);
    EXPECT_FALSE(Figure().isBlockedByBranch);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (float speed : {5.0f, 7.5f, 10.0f, 12.5f, 15.0f})
        for (int fps : {30, 60, 144})
            for (bool shield : {false, true}) cases.push_back({speed, fps, shield});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SpeedsFrameRatesShield, ColorCubeFairnessTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             const Case& c = info.param;
                             return "Speed" + std::to_string(static_cast<int>(c.speed * 10)) + "At" +
                                    std::to_string(c.fps) + (c.shield ? "Shielded" : "Bare");
                         });

}  // namespace
