// The special cubes as the figure starts them: the black hole pulls up to four branches and closes
// after their cubes, the colour box ends after its fourth branch, the laser fires four volleys of
// shots that break branches of their colour; each ends by the one ending rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/Physics.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BlackCubeControl.h"
#include "objects/BranchController.h"
#include "objects/ColorCube.h"
#include "objects/LazerControl.h"
#include "objects/ParentBlackCube.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "scene/StateDump.h"
#include "store/LevelManager.h"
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
    Ombrel::ParentBlackCube& Reach() { return *Figure().blackCube->GetComponent<Ombrel::ParentBlackCube>(); }
    Ombrel::BlackCubeControl& Hole() {
        return *Figure()
                    .blackCube->transform()
                    .GetChild(0)
                    ->gameObject()
                    .GetComponent<Ombrel::BlackCubeControl>();
    }
    // The run started and the figure running toward +x.
    void Run() {
        StartRun();
        ASSERT_TRUE(StepUntil([&] { return Figure().isPlayerRunning; }));
    }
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

TEST_F(SpecialCubeTest, TheBlackHolePullsFourBranchesCreditsTheirPassesAndCloses) {
    Run();
    for (int segment : {6, 7, 8, 9, 10}) PlaceBranch(segment, Side::Up, 0);  // the figure's colour
    Step();
    Activate(Figure().blackCube, Manager().inBlackCubeActive);
    ASSERT_TRUE(StepUntil([&] { return !Manager().inBlackCubeActive; }, 600));
    // Both counters start at 1: credits after 23, 47, 71 and 95 cubes, closed at the 95th.
    EXPECT_EQ(Manager().totalTrueCollison, 4);
    EXPECT_FALSE(Manager().isGamePlayPowerUpMode);
    EXPECT_FALSE(Figure().blackCube->activeSelf());
    EXPECT_EQ(Reach().branchCollisionCounter, 0);
    EXPECT_EQ(Hole().globalCount, 0);
    EXPECT_EQ(Hole().count, 0);
    // The fifth branch was never handed over: it stays armed and meets the figure as usual.
    EXPECT_EQ(deaths, 0);
    ASSERT_TRUE(StepUntil([&] { return Carrier().transform().position().x > 11; }, 600));
    EXPECT_EQ(Manager().totalTrueCollison, 5);
    // With the hole closed the carrier is back at the level's speed.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Carrier().parentPlayerMovingSpeed, Column().level->levelPlayerSpeed);
}

// However its branches go, an open hole closes once it has had four: a segment the conveyor removes
// before all its branch's cubes have flown, or a branch already crumbling when it is handed over.
TEST_F(SpecialCubeTest, TheHoleClosesEvenWhenItsBranchesSegmentsGoOrTheyCrumble) {
    Run();
    StepSeconds(0.5f);  // the figure has turned to face along the column
    for (int segment : {6, 7, 8}) PlaceBranch(segment, Side::Up, 0);
    PlaceBranch(9, Side::Down, 0).callDestroyBranch();  // broken up as by a laser shot
    Step();
    Activate(Figure().blackCube, Manager().inBlackCubeActive);
    ASSERT_TRUE(StepUntil([&] { return Reach().branchCollisionCounter == 4; }, 6));
    Carrier().transform().SetPosition({11, 0, 0});  // the conveyor takes segments 0 to 9 now
    ASSERT_TRUE(StepUntil([&] { return !Manager().inBlackCubeActive; }, 600));
    EXPECT_EQ(Manager().totalTrueCollison, 3);  // the three that flew in whole
    EXPECT_FALSE(Manager().isGamePlayPowerUpMode);
    StepSeconds(1);
    EXPECT_EQ(world().CountWithTag("BranchCube"), 0) << "pulled cubes left behind";
}

TEST_F(SpecialCubeTest, TheOuterVolumeIgnoresBranchesTooNearAndAFifthOne) {
    Activate(Figure().blackCube, Manager().inBlackCubeActive);
    Step();
    const float reachX = Figure().blackCube->transform().position().x;
    std::vector<Ombrel::BranchController*> branches;
    for (int segment = 1; segment <= 15; ++segment) branches.push_back(&PlaceBranch(segment, Side::Up, 0));
    Step();
    auto collider = [](Ombrel::BranchController* b) {
        return b->gameObject().GetComponent<engine::BoxCollider>();
    };
    int handed = 0;
    for (Ombrel::BranchController* b : branches) {
        Reach().OnTriggerEnter(*collider(b));
        bool farEnough = b->transform().position().x - 2 > reachX;
        SCOPED_TRACE(b->transform().position().x);
        if (!farEnough) {
            EXPECT_TRUE(b->isCollisionControl);
            EXPECT_TRUE(collider(b)->enabled());
            continue;
        }
        ++handed;
        EXPECT_EQ(b->isCollisionControl, handed > 4);
        EXPECT_EQ(collider(b)->enabled(), handed > 4);
    }
    EXPECT_GT(handed, 4);
}

TEST_F(SpecialCubeTest, TheFirstCreditComesAfterTwentyThreeCubesOfTheFiguresColourThenEveryTwentyFour) {
    Activate(Figure().blackCube, Manager().inBlackCubeActive);
    Step();
    engine::GameObject& cube = world().CreateObject("BranchCube");
    cube.SetTag("BranchCube");
    cube.AddComponent<engine::MeshRenderer>().sharedMaterial = Figure().playerMat;
    auto& volume = cube.AddComponent<engine::BoxCollider>();
    for (int swallowed = 1; swallowed <= 47; ++swallowed) {
        Hole().OnTriggerEnter(volume);
        EXPECT_EQ(Manager().totalTrueCollison, swallowed < 23 ? 0 : swallowed < 47 ? 1 : 2) << swallowed;
    }
}

TEST_F(SpecialCubeTest, ALaterActivationClosesAtTheNinetySixthCube) {
    Activate(Figure().blackCube, Manager().inBlackCubeActive);
    Step();
    engine::GameObject& cube = world().CreateObject("BranchCube");
    cube.SetTag("BranchCube");
    auto& volume = cube.AddComponent<engine::BoxCollider>();
    auto swallow = [&](int n) {
        for (int i = 0; i < n; ++i) Hole().OnTriggerEnter(volume);
    };
    swallow(95);
    EXPECT_FALSE(Manager().inBlackCubeActive);
    Activate(Figure().blackCube, Manager().inBlackCubeActive);
    swallow(95);
    EXPECT_TRUE(Manager().inBlackCubeActive);
    swallow(1);
    EXPECT_FALSE(Manager().inBlackCubeActive);
    EXPECT_EQ(Manager().totalTrueCollison, 0);  // none of them was the figure's colour
}

// Level 4 has branches of all four colours.
class LaserShotTest : public SpecialCubeTest {
protected:
    void SetUp() override {
        fakes = platform::InstallFakes();
        tuning = scene::LoadTuning();
        fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, 4);
        RestartProgram();
        Step();
        StopGeneration();
    }
};

TEST_F(LaserShotTest, FourVolleysOfFourShotsBreakABranchOfEachColourOnEverySide) {
    Run();
    Carrier().movingDirection = {};  // the figure stays where it is
    std::vector<engine::Ref<Ombrel::BranchController>> branches;
    const Side sides[4] = {Side::Up, Side::Down, Side::Forward, Side::Back};
    for (int i = 0; i < 4; ++i) branches.emplace_back(&PlaceBranch(8, sides[i], i));
    Step();
    Activate(Figure().lazerCube, Manager().inLazerCubeActive);
    Laser().CallAutoRotateAndShotLazer();
    Step(15);
    nlohmann::json during = scene::DumpState(world());
    EXPECT_EQ(during["activeSpecialCubes"], nlohmann::json::array({"LazerCube"}));
    EXPECT_EQ(during["isGamePlayPowerUpMode"], true);
    EXPECT_EQ(during["laser"]["shotsInFlight"], 4);  // the first volley, 0.2 s in
    int mostShots = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        mostShots = std::max(mostShots, world().CountWithTag("LazerBox"));
    }
    nlohmann::json dump = scene::DumpState(world());
    EXPECT_EQ(dump["activeSpecialCubes"], nlohmann::json::array());
    EXPECT_EQ(dump["laser"]["on"], false);
    EXPECT_GE(mostShots, 13);  // the four volleys are in flight together, less the spent ones
    EXPECT_LE(mostShots, 16);
    EXPECT_EQ(Manager().totalTrueCollison, 4);
    for (const auto& b : branches) EXPECT_TRUE(!b || !b->isCollisionControl);  // broken, or gone already
    // Shots that met nothing of their colour are gone once they have flown their range.
    StepSeconds(3);
    EXPECT_EQ(world().CountWithTag("LazerBox"), 0);
}

}  // namespace
