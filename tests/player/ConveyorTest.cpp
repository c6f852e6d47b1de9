// The trunk conveyor: segments the carrier has left behind slide back and go, one per check; all
// go quickly when the run is given up while the figure runs; a carrier that outruns the column
// makes the conveyor wait instead of reading past the end of the list.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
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

TEST_F(ConveyorTest, OneSegmentGoesPerCheckWhateverTheCarriersLead) {
    PutCarrierAt(12);
    StepSeconds(0.45f);
    // Checks 0.1 s apart: the first at once, then four more.
    EXPECT_GE(Released(), 4);
    EXPECT_LE(Released(), 6);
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

}  // namespace
