// A branch at run time, on a copy of the level's template standing on the column: the colour test
// and the pass count, shield and speed-up, laser shots, the colour box, the swipe and the black hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/LookEvents.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "support/RunFixture.h"

namespace {

using Ombrel::BranchController;
using support::Side;
constexpr int BLUE = 0;  // the figure's colour on level 1
constexpr int GREEN = 1;

class BranchControllerTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        HoldPowerUps();  // the modes here are switched by hand
        StopGeneration();
    }
    // A branch standing on segment 10, past its first frame.
    BranchController& Branch(int templateIndex) {
        BranchController& b = PlaceBranch(10, Side::Up, templateIndex);
        Step();
        return b;
    }
    // Something tagged that touches the branch (its contact handler is called as the engine would).
    void Touch(BranchController& branch, const std::string& tag, engine::Material* material = nullptr) {
        engine::GameObject& toucher = world().CreateObject(tag);
        toucher.SetTag(tag);
        if (material) toucher.AddComponent<engine::MeshRenderer>().sharedMaterial = material;
        branch.OnTriggerEnter(toucher.AddComponent<engine::BoxCollider>());
        lastToucher = &toucher;
    }
    int LiveCubes(BranchController& branch) {
        return static_cast<int>(std::count_if(branch.branchCube.begin(), branch.branchCube.end(),
                                              [](const auto& c) { return static_cast<bool>(c); }));
    }
    engine::Material* Own(BranchController& branch) {
        return branch.gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial;
    }
    engine::Material* Colour(const char* name) { return &world().GetMaterial(std::string("Branch ") + name); }
    bool ColliderOn(BranchController& branch) {
        return branch.gameObject().GetComponent<engine::BoxCollider>()->enabled();
    }
    int Vibrations(int64_t ms) {
        auto& v = fakes.vibration->vibrations;
        return static_cast<int>(std::count(v.begin(), v.end(), ms));
    }

    engine::Ref<engine::GameObject> lastToucher;
};

TEST_F(BranchControllerTest, AFigureOfItsColourCountsOnePassAndTheBranchCrumblesTwoCubesAtATime) {
    BranchController& branch = Branch(BLUE);
    EXPECT_TRUE(branch.isCollisionControl);
    EXPECT_EQ(branch.gameManager.Get(), &Manager());
    EXPECT_EQ(branch.blackCube.Get(), Figure().blackCube.Get());
    engine::Ref<engine::GameObject> object = &branch.gameObject();
    Touch(branch, "Player");
    EXPECT_EQ(Manager().totalTrueCollison, 1);
    EXPECT_EQ(Vibrations(60), 1);
    EXPECT_FALSE(branch.isCollisionControl);
    Step();  // cube 0 at once; after the first pause cubes 1 and 2
    EXPECT_EQ(LiveCubes(branch), 21);
    Step();
    EXPECT_EQ(LiveCubes(branch), 19);
    Touch(branch, "Player");  // a second contact while crumbling is ignored
    EXPECT_EQ(Manager().totalTrueCollison, 1);
    StepSeconds(0.4f);
    EXPECT_FALSE(object);
}

TEST_F(BranchControllerTest, AFigureOfAnotherColourCountsNothingButTheBranchStillCrumbles) {
    BranchController& branch = Branch(GREEN);
    engine::Ref<engine::GameObject> object = &branch.gameObject();
    Touch(branch, "Player");
    EXPECT_EQ(Manager().totalTrueCollison, 0);
    EXPECT_EQ(Vibrations(60), 0);
    EXPECT_TRUE(engine::Color::Approximately(branch.branchMatColor, Colour("green")->GetColor("_BaseColor")));
    StepSeconds(0.4f);
    EXPECT_FALSE(object);
}

TEST_F(BranchControllerTest, TheShieldSmashesAWrongColourAndSwitchesTheVolumeOff) {
    Manager().isShieldMode = true;
    BranchController& branch = Branch(GREEN);
    Touch(branch, "Shield");
    EXPECT_EQ(Manager().collisonForFeedBack, 1);
    EXPECT_EQ(Manager().totalTrueCollison, 0);
    EXPECT_FALSE(ColliderOn(branch));
    EXPECT_FALSE(branch.isCollisionControl);
}

// The picture hears of a pass and of a smash (a look event the game itself never reads), in the
// branch's colour, halfway along the branch.
TEST_F(BranchControllerTest, APassAndASmashTellThePictureWhereAndInWhichColour) {
    struct Case {
        int branch;
        const char* toucher;
        bool shield;
        const char* look;
    };
    for (const Case& c : {Case{BLUE, "Player", false, "Pass"}, Case{GREEN, "Shield", true, "Smash"}}) {
        SCOPED_TRACE(c.look);
        Manager().isShieldMode = c.shield;
        BranchController& branch = Branch(c.branch);
        const engine::Color own =
            branch.gameObject().GetComponent<engine::MeshRenderer>()->material()->GetColor("_BaseColor");
        engine::LookEvents::Drain([](const engine::LookEvent&) {});
        Touch(branch, c.toucher);
        int heard = 0;
        engine::LookEvents::Drain([&](const engine::LookEvent& e) {
            ++heard;
            EXPECT_EQ(std::string(e.kind), c.look);
            EXPECT_TRUE(engine::Color::Approximately(e.color, own));
            EXPECT_NEAR(e.at.x, 10, 0.01f);
            EXPECT_GT(e.at.y, 0.5f);  // out along the up side's branch
            EXPECT_LT(e.at.y, 1.8f);
        });
        EXPECT_EQ(heard, 1);
        StepSeconds(0.4f);
    }
}

TEST_F(BranchControllerTest, AShieldTagWithoutShieldModeDoesNothing) {
    BranchController& branch = Branch(GREEN);
    Touch(branch, "Shield");
    EXPECT_TRUE(branch.isCollisionControl);
    EXPECT_TRUE(ColliderOn(branch));
}

TEST_F(BranchControllerTest, SpeedUpCountsTheSmashAndStillCountsAPassOfTheRightColour) {
    Manager().isSpeedUpMode = true;
    BranchController& branch = Branch(BLUE);
    Touch(branch, "Player");
    EXPECT_EQ(Manager().collisonForFeedBack, 1);
    EXPECT_EQ(Manager().totalTrueCollison, 1);
    EXPECT_FALSE(ColliderOn(branch));
}

TEST_F(BranchControllerTest, ALaserShotOfAnotherColourIsSpentAndTheBranchStaysArmed) {
    BranchController& branch = Branch(GREEN);
    Touch(branch, "LazerBox", Colour("blue"));
    Step();
    EXPECT_FALSE(lastToucher);
    EXPECT_TRUE(branch.isCollisionControl);
    EXPECT_EQ(LiveCubes(branch), 24);
}

TEST_F(BranchControllerTest, ALaserShotOfTheBranchsColourCountsAPassAndBreaksIt) {
    BranchController& branch = Branch(GREEN);
    engine::Ref<engine::GameObject> object = &branch.gameObject();
    Touch(branch, "LazerBox", Colour("green"));
    EXPECT_EQ(Manager().totalTrueCollison, 1);
    EXPECT_FALSE(branch.isCollisionControl);
    StepSeconds(0.4f);
    EXPECT_FALSE(object);
    EXPECT_FALSE(lastToucher);
}

TEST_F(BranchControllerTest, TheColourBoxRebuildsTheBranchInTheFiguresColourAndRearmsIt) {
    BranchController& branch = Branch(GREEN);
    Touch(branch, "ColorBox");
    EXPECT_TRUE(branch.isColorBoxSwipeControl);
    EXPECT_FALSE(branch.isCollisionControl);
    StepSeconds(1);  // 24 cubes hidden, then 24 rebuilt, 0.005 s (a frame here) each
    EXPECT_TRUE(branch.isCollisionControl);
    EXPECT_EQ(Own(branch), Colour("blue"));
    for (auto& cube : branch.branchCube) {
        auto* r = cube->GetComponent<engine::MeshRenderer>();
        EXPECT_TRUE(r->enabled());
        EXPECT_EQ(r->sharedMaterial, Colour("blue"));
    }
    Touch(branch, "Player");
    EXPECT_EQ(Manager().totalTrueCollison, 1);
}

TEST_F(BranchControllerTest, TheColourBoxKeepsTheOwnColourWhenTheFiguresMatchesNone) {
    Figure().playerMat->SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
    BranchController& branch = Branch(GREEN);
    Touch(branch, "ColorBox");
    StepSeconds(1);
    EXPECT_TRUE(branch.isCollisionControl);
    EXPECT_EQ(Own(branch), Colour("green"));
}

TEST_F(BranchControllerTest, InSwipeModeTheOwnColourAlternatesEveryPeriodStartingWithItsOwn) {
    BranchController& branch = PlaceBranch(10, Side::Up, GREEN);
    branch.isColorSwipeMode = true;
    Step();
    ASSERT_NE(branch.currentSwipeMaterial, nullptr);
    EXPECT_NE(branch.currentSwipeMaterial, branch.branchMat);
    EXPECT_EQ(Own(branch), branch.branchMat);
    EXPECT_EQ(branch.branchCube[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial, branch.branchMat);
    EXPECT_EQ(branch.branchCube[23]->GetComponent<engine::MeshRenderer>()->sharedMaterial,
              branch.currentSwipeMaterial);
    StepSeconds(5.1f);
    EXPECT_EQ(Own(branch), branch.branchMat);
    StepSeconds(0.1f);
    EXPECT_EQ(Own(branch), branch.currentSwipeMaterial);
    EXPECT_EQ(branch.branchCube[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial,
              branch.currentSwipeMaterial);
    StepSeconds(5.2f);
    EXPECT_EQ(Own(branch), branch.branchMat);
}

TEST_F(BranchControllerTest, WithUsePlayerMatTheSwipeKeepsItsFirstPattern) {
    BranchController& branch = PlaceBranch(10, Side::Up, GREEN);
    branch.isColorSwipeMode = true;
    branch.usePlayerMat = true;
    Step();
    ASSERT_NE(branch.currentSwipeMaterial, branch.branchMat);
    // Past one, two and three periods: an alternating swipe shows the other pattern after an odd count.
    for (float seconds : {5.3f, 5.2f, 5.2f}) {
        StepSeconds(seconds);
        EXPECT_EQ(Own(branch), branch.branchMat);
        EXPECT_EQ(branch.branchCube[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial,
                  branch.branchMat);
    }
}

// A swipe branch about to be met keeps its colours: on level 1 the carrier runs at 5 units a
// second, so with 0.35 s of reaction the window reaches 1 + 1.75 units ahead of the carrier.
TEST_F(BranchControllerTest, ASwipeBranchWithinTheReactionWindowKeepsItsColoursUntilPassed) {
    struct Case {
        float carrierX;
        float reactionTime;
        bool flipsOnTime;
    };
    for (Case c :
         {Case{8, 0.35f, false}, Case{6, 0.35f, true}, Case{8, 0, true}, Case{10.5f, 0.35f, false}}) {
        SCOPED_TRACE(testing::Message() << "carrier at " << c.carrierX << ", reaction " << c.reactionTime);
        // Below the column, so that moving the carrier past it does not touch it.
        BranchController& branch = PlaceBranch(10, Side::Down, GREEN);
        branch.isColorSwipeMode = true;
        branch.swipeReactionTime = c.reactionTime;
        Carrier().transform().SetPosition({c.carrierX, 0, 0});
        Step();
        StepSeconds(5.25f);
        EXPECT_EQ(Own(branch) == branch.currentSwipeMaterial, c.flipsOnTime);
        Carrier().transform().SetPosition({11.5f, 0, 0});  // passed
        Step(2);
        EXPECT_EQ(Own(branch), branch.currentSwipeMaterial);
        engine::Destroy(&branch.gameObject());
        Step();
    }
}

TEST_F(BranchControllerTest, TheBlackHolePullsTheCubesOfANearBranch) {
    BranchController& branch = Branch(GREEN);
    Figure().blackCube->SetActive(true);
    engine::Vector3 hole = Figure().blackCube->transform().position();
    engine::Vector3 start = branch.branchCube[0]->transform().position();
    engine::Vector3 last = branch.branchCube[23]->transform().position();
    branch.WaitForBlackHoleMode();
    EXPECT_FALSE(branch.isCollisionControl);
    Step(6);
    // Cube 0 moved at once and in each of the six frames, 40 units a second toward the hole.
    engine::Vector3 now = branch.branchCube[0]->transform().position();
    EXPECT_NEAR(engine::Vector3::Distance(start, hole) - engine::Vector3::Distance(now, hole),
                BranchController::BLACK_HOLE_PULL_SPEED * 7 * support::FRAME_TIME, 0.05f);
    // Cube 23 starts 23 pauses of 0.075 s later.
    EXPECT_EQ(branch.branchCube[23]->transform().position(), last);
}

TEST_F(BranchControllerTest, ABranchBeyondTheBlackHolesReachIsDisarmedAndStays) {
    BranchController& branch = Branch(GREEN);
    Figure().blackCube->transform().SetPosition({-45, 0, 0});  // 55 units along x from segment 10
    engine::Vector3 start = branch.branchCube[0]->transform().position();
    branch.WaitForBlackHoleMode();
    Step(30);
    EXPECT_FALSE(branch.isCollisionControl);
    EXPECT_EQ(branch.branchCube[0]->transform().position(), start);
    Touch(branch, "Player");
    EXPECT_EQ(LiveCubes(branch), 24);
}

}  // namespace
