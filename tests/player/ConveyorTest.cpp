// The trunk conveyor: segments the carrier has left behind slide back and go, all that are due at
// each check; all go quickly when the run is given up while the figure runs; a carrier that
// outruns the column makes the conveyor wait instead of reading past the end of the list; the
// column stays ahead of the carrier at the top speed of every level, and the list of segments stays
// as long as the column however long the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/LevelManager.h"
#include "support/RunFixture.h"

namespace {

class ConveyorTest : public support::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StopGeneration();
        StartRun();
        // The figure counts as running, but the carrier stays where the test puts it.
        Figure().touchDisable = true;
    }
    void PutCarrierAt(float x) { Carrier().transform().SetPosition({x, 0, 0}); }
    engine::GameObject* Segment(int i) { return Column().listTrunk.at(static_cast<size_t>(i)).Get(); }
    // Segments gone or sliding: segment i stands at x = i until it is released.
    int Released() {
        int n = 0;
        for (size_t i = 0; i < Column().listTrunk.size(); ++i) n += IsReleased(i);
        return n;
    }
    bool IsReleased(size_t i) {
        engine::GameObject* trunk = Column().listTrunk[i].Get();
        return !trunk || trunk->transform().position().x != static_cast<float>(i);
    }
};

TEST_F(ConveyorTest, ASegmentGoesOnlyOnceTheCarrierIsMoreThanOneUnitPastIt) {
    PutCarrierAt(1.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Segment(0)->transform().position().x, 0);
    PutCarrierAt(1.01f);
    StepSeconds(0.1f);
    ASSERT_TRUE(Segment(0));
    EXPECT_LT(Segment(0)->transform().position().x, 0);  // sliding back along -x
    StepSeconds(0.15f);
    EXPECT_FALSE(Segment(0));
    EXPECT_TRUE(Segment(1));
}

TEST_F(ConveyorTest, EverySegmentDueGoesInOneCheckAndNoOtherOne) {
    PutCarrierAt(12);
    Step();
    // Segments 0 to 10 are more than one unit behind the carrier; 11 is exactly one.
    EXPECT_EQ(Released(), 11);
    EXPECT_FALSE(IsReleased(11));
    PutCarrierAt(12.5f);
    StepSeconds(0.12f);
    EXPECT_EQ(Released(), 12);
}

TEST_F(ConveyorTest, NothingGoesWhileTheFigureIsStopped) {
    Figure().isPlayerRunning = false;
    PutCarrierAt(12);
    StepSeconds(1);
    EXPECT_EQ(Released(), 0);
}

TEST_F(ConveyorTest, GivingUpWhileTheFigureRunsReleasesEverythingQuickly) {
    PutCarrierAt(3);
    StepSeconds(0.3f);
    int before = Released();
    Manager().GameOver();  // the scene reloads 0.2 s later
    StepSeconds(0.15f);
    // 0.02 s apart (every other frame at 60 frames a second), each gone at its first step.
    EXPECT_GE(Released(), before + 4);
    for (size_t i = 0; i < Column().listTrunk.size(); ++i) {
        // Nothing slides: a released segment is gone at once.
        if (Column().listTrunk[i]) {
            EXPECT_FALSE(IsReleased(i)) << i;
        }
    }
    EXPECT_FLOAT_EQ(Manager().trunkExistTime, 0);
}

TEST_F(ConveyorTest, ACarrierThatOutrunsTheColumnMakesTheConveyorWaitForNewSegments) {
    PutCarrierAt(40);
    StepSeconds(2);
    EXPECT_EQ(Released(), 16);  // the whole opening stretch, and no reading past its end
    Figure().touchDisable = false;
    Column().maxNumberOfTrunk = 60;  // the builder appends again, behind the carrier
    Carrier().movingDirection = {};  // which stays where it is
    ASSERT_TRUE(StepUntil([&] { return Column().listTrunk.size() > 16; }, 10));
    engine::Ref<engine::GameObject> appended = Column().listTrunk[16];
    StepSeconds(0.3f);
    EXPECT_FALSE(appended);
}

// Every level at its top speed: speed-up held on (branches are smashed, none kills), the carrier
// at the level's maximum speed for long stretches; the column must always reach ahead of it.
class TopSpeedConveyorTest : public support::RunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TopSpeedConveyorTest, TheColumnStaysAheadOfTheCarrier) {
    fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, GetParam());
    RestartProgram();
    Step();
    StartRun();
    float topSpeed = 0, leastLead = 1e9f;
    size_t longestList = 0;
    int mostSegments = 0;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Manager().isSpeedUpMode = true;
        HoldPowerUps();  // the speed-up's countdown never ends it
        Step();
        float carrierX = Carrier().transform().position().x;
        float front = -1e9f;
        for (auto it = Column().listTrunk.rbegin(); it != Column().listTrunk.rend(); ++it)
            if (engine::GameObject* trunk = it->Get()) {
                front = trunk->transform().position().x;
                break;
            }
        leastLead = std::min(leastLead, front - carrierX);
        longestList = std::max(longestList, Column().listTrunk.size());
        mostSegments = std::max(mostSegments, engine::World::Current().CountWithTag("Trunk"));
        topSpeed = std::max(topSpeed, Carrier().parentPlayerMovingSpeed);
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_GE(topSpeed, Column().level->levelPlayerMaxSpeed);
    EXPECT_GT(leastLead, 8) << "the column ran short ahead of the carrier";
    // Some 400 segments are made in these 40 s; the list keeps only the column and the released
    // entries not yet dropped (64 at most, plus those released in the last check).
    EXPECT_LE(longestList, static_cast<size_t>(mostSegments) + 64 + 16);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TopSpeedConveyorTest, ::testing::Range(1, 51),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
