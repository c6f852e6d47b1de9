/*
 * Edits the first level record, restarts the game on it and appends track segments by hand, then
 * reads back what was built on them. Tests that append change the record or the stored settings
 * first, call Begin, which restarts the scene and opens the gates on generation, and then let
 * AppendUntil raise the builder's running count. A segment is looked up by that count and judged
 * by its children: branch sets, coin rows or nothing. The expectations follow from the count, the
 * record's flags and chances, and a four-step cycle of block angles.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "player/PlayerController.h"
#include "store/CharacterManager.h"
#include "support/GameFixture.h"

using namespace Ombrel;
using engine::GameObject;
using engine::Vector3;

namespace {

// Drives the level builder's append step by hand, on level 1 with the record the test sets up.
class LevelCreationTest : public support::GameFixture {
protected:
    // Level 1 plays index 0, so this is the record the builder takes after a restart. Edit it
    // before Begin.
    LevelConfiguration& Record() { return tuning.levels.levelConfigurations[0]; }

    // Starts the scene with the edited record and lets the figure run without stepping frames.
    LevelCreationManager& Begin() {
        // The restart comes first so that the scene is built from the edited record. The pointer
        // is fetched anew afterwards because the builder belongs to the new scene.
        RestartProgram();
        Step();  // the builder's start-up
        lcm_ = world().FindWithTag("TrunkManager")->GetComponent<LevelCreationManager>();
        // The cap, a disabled touch or a turning trunk makes TryAppendSegment do nothing.
        // AppendUntil would then loop forever, so the cap is put far out of reach and the flags
        // are set here.
        lcm_->maxNumberOfTrunk = 10000;
        lcm_->playerController->isPlayerRunning = true;
        lcm_->playerController->touchDisable = false;
        return *lcm_;
    }
    // Appends until `count` reaches n.
    void AppendUntil(int n) {
        while (lcm_->count < n) lcm_->TryAppendSegment();
    }
    // Children of a segment that are branch sets (their first child carries a BranchController).
    static int BranchSets(GameObject& segment) {
        // The childCount test guards GetChild(0) for childless children. Coin rows and single
        // items are not counted, since their first child, if there is one, has no
        // BranchController.
        int n = 0;
        for (engine::Transform* c : segment.transform().children())
            if (c->childCount() > 0 && c->GetChild(0)->gameObject().GetComponent<BranchController>()) ++n;
        return n;
    }
    // The opening stretch fills indices 0 to 15 while count is still 0, so the segment made at
    // count 1 is at index 16 and count 6 is at 21. This holds as long as nothing is taken off the
    // front of listTrunk.
    GameObject& Segment(int count) { return *lcm_->listTrunk.at(static_cast<size_t>(15 + count)); }

    void AllBranchKindsOff() {
        Record().isOneBranchActive = Record().isTwoBranchActive = Record().isThreeBranchActive =
            Record().isFourBranchActive = false;
    }
    // Switching coins off does not keep coin rows away: a disabled item still turns into coins, by
    // coinFrequency.
    void AllItemsOff() {
        LevelConfiguration& r = Record();
        r.isCoinActive = r.isDiamondActive = r.isSpeedUpActive = r.isMagnetActive = r.isShieldActive =
            r.isGiftActive = r.isBlackCubeActive = r.isColorCubeActive = r.isLazerCubeActive = false;
    }

    // Null until Begin has run, so AppendUntil and Segment must not be called before it.
    LevelCreationManager* lcm_ = nullptr;
};

}  // namespace

TEST_F(LevelCreationTest, StartUpLaysTheOpeningStretch) {
    LevelCreationManager& lcm = Begin();
    ASSERT_EQ(lcm.listTrunk.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        ASSERT_TRUE(lcm.listTrunk[i]);
        EXPECT_TRUE(
            Vector3::Approximately(lcm.listTrunk[i]->transform().position(), {static_cast<float>(i), 0, 0}));
        EXPECT_EQ(lcm.listTrunk[i]->transform().childCount(), 0u) << "the opening stretch is bare";
    }
    EXPECT_EQ(lcm.listTrunk[15]->name, "İşaretli");
    EXPECT_EQ(lcm.count, 0);
    EXPECT_EQ(lcm.levelNumber, 1);
    EXPECT_EQ(lcm.levelIndex, 0);
    // The next free place: sixteen segments one unit apart end at x = 15, so the first appended
    // one goes to 16.
    EXPECT_TRUE(Vector3::Approximately(lcm.position, {16, 0, 0}));
}

TEST_F(LevelCreationTest, SegmentsAreClassifiedByTheirRunningNumber) {
    // Every kind always places, so a segment's decoration tells its class.
    LevelConfiguration& r = Record();
    r.isOneBranchActive = true;
    r.isTwoBranchActive = r.isThreeBranchActive = r.isFourBranchActive = false;
    r.oneBranchFrequency = 1;
    AllItemsOff();
    // Coins are on with a chance of 1, so no item segment stays bare and a bare one must be plain
    // by its number.
    r.isCoinActive = true;
    r.coinFrequency = 1;
    Begin();
    AppendUntil(90);
    // From 8 on the pattern repeats every 30 counts: 8 returns as 38 and 25 as 55. Count 6 is a
    // branch set, but no item comes before 8.
    const std::set<int> items = {8,  9,  10, 14, 15, 16, 20, 21, 22, 25, 26, 27, 28, 32, 33,
                                 34, 35, 38, 39, 40, 44, 45, 46, 50, 51, 52, 55, 56, 57, 58};
    int sets = 0, decorated = 0, bare = 0;
    for (int c = 1; c <= 90; ++c) {
        GameObject& s = Segment(c);
        bool isSet = BranchSets(s) > 0;
        bool isItem = !isSet && s.transform().childCount() > 0;
        if (c <= 60) {
            EXPECT_EQ(isSet, c % 6 == 0) << "count " << c;
            EXPECT_EQ(isItem, items.count(c) == 1) << "count " << c;
        }
        // One full period, counts 8 to 37: sets at 12, 18, 24, 30 and 36, 17 item segments, and
        // 11, 13, 17, 19, 23, 29, 31 and 37 bare, which makes 30.
        if (c >= 8 && c < 38) {
            sets += isSet;
            decorated += isItem;
            bare += !isSet && !isItem;
        }
    }
    EXPECT_EQ(sets, 5);
    EXPECT_EQ(decorated, 17);
    EXPECT_EQ(bare, 8);
}

TEST_F(LevelCreationTest, MakersFillTheNumberOfSidesTheirTableSays) {
    struct Case {
        const char* name;
        bool LevelConfiguration::*flag;
        float LevelConfiguration::*chance;
        int sides;
    };
    // The sides follow what the makers do, not the flag names: the "two" flag fills three sides
    // and the "three" flag fills two.
    const Case cases[] = {
        {"one", &LevelConfiguration::isOneBranchActive, &LevelConfiguration::oneBranchFrequency, 1},
        {"two fills three", &LevelConfiguration::isTwoBranchActive, &LevelConfiguration::twoBranchFrequency,
         3},
        {"three fills two", &LevelConfiguration::isThreeBranchActive,
         &LevelConfiguration::threeBranchFrequency, 2},
        {"four", &LevelConfiguration::isFourBranchActive, &LevelConfiguration::fourBranchFrequency, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record keeps its edits across restarts, so the flag of the previous case has to be
        // cleared before the next one is set.
        AllBranchKindsOff();
        AllItemsOff();
        Record().*(c.flag) = true;
        Record().*(c.chance) = 1;
        Record().isSwipeColor = true;
        Begin();
        AppendUntil(24);
        // Counts 6, 12, 18 and 24 take the set through all four block angles, so the number of
        // filled sides is checked at each turn.
        for (int n = 6; n <= 24; n += 6) {
            GameObject& s = Segment(n);
            EXPECT_EQ(BranchSets(s), c.sides) << "count " << n;
            // Four-side sets in swipe mode also take the player's material; the others only swipe.
            for (engine::Transform* set : s.transform().children()) {
                auto* b = set->GetChild(0)->gameObject().GetComponent<BranchController>();
                EXPECT_TRUE(b->isColorSwipeMode);
                EXPECT_EQ(b->usePlayerMat, c.sides == 4);
            }
        }
    }
}

TEST_F(LevelCreationTest, BlockAnglesCycleAndAFailedChanceKeepsTheRotation) {
    LevelConfiguration& r = Record();
    AllBranchKindsOff();
    AllItemsOff();
    r.isFourBranchActive = true;
    r.fourBranchFrequency = 1;
    r.firstBranchBlock = 90;
    r.secondBranchBlock = 180;
    r.thirdBranchBlock = 270;
    r.fourthBranchBlock = 0;
    LevelCreationManager& lcm = Begin();
    AppendUntil(30);
    // Five sets for four angles: the one at count 30 wraps round to the first angle, 90, which
    // leaves localCount at 1.
    const float expected[5] = {90, 180, 270, 0, 90};
    for (int i = 0; i < 5; ++i) {
        engine::Quaternion q = Segment(6 * (i + 1)).transform().localRotation();
        EXPECT_LT(engine::Quaternion::Angle(q, engine::Quaternion::Euler(expected[i], 0, 0)), 0.01f) << i;
    }
    EXPECT_EQ(lcm.localCount, 1);
    // A chance of 0 (practically) never places: the segment stays unturned, the cycle still advances.
    lcm.level->fourBranchFrequency = 0;
    // Count 36 would have been turned by the second angle, 180. Its rotation must stay at identity
    // while localCount still moves from 1 to 2.
    AppendUntil(36);
    EXPECT_EQ(Segment(36).transform().childCount(), 0u);
    EXPECT_LT(
        engine::Quaternion::Angle(Segment(36).transform().localRotation(), engine::Quaternion::Identity()),
        0.01f);
    EXPECT_EQ(lcm.localCount, 2);
}

TEST_F(LevelCreationTest, NoEnabledKindLeavesTheSegmentBareButAdvancesTheCycle) {
    AllBranchKindsOff();
    AllItemsOff();
    LevelCreationManager& lcm = Begin();
    AppendUntil(18);
    EXPECT_EQ(Segment(6).transform().childCount(), 0u);
    // Counts 6, 12 and 18 each advance the cycle although nothing was placed.
    EXPECT_EQ(lcm.localCount, 3);
}

TEST_F(LevelCreationTest, ItemsStandOnTheirSidesAndDisabledItemsTurnIntoCoins) {
    LevelConfiguration& r = Record();
    AllBranchKindsOff();
    AllItemsOff();
    r.coinFrequency = 1;  // coins off, but a disabled item still becomes coin rows
    LevelCreationManager& lcm = Begin();
    AppendUntil(60);
    int coinRowSegments = 0;
    for (int c = 8; c <= 60; ++c) {
        GameObject& s = Segment(c);
        if (s.transform().childCount() == 0) continue;
        ASSERT_EQ(s.transform().childCount(), 4u) << "coin rows go on every side";
        ++coinRowSegments;
        for (engine::Transform* row : s.transform().children()) {
            EXPECT_EQ(row->gameObject().name, "CoinRow");
            // Only the distance is compared, because the four rows lie in different directions
            // from the centre.
            EXPECT_NEAR((row->position() - s.transform().position()).Magnitude(), 1.0f, 1e-4);
        }
    }
    // There are 30 item counts between 8 and 60, so about 24 coin segments are expected; a bound
    // of 10 leaves ample room for chance.
    EXPECT_GT(coinRowSegments, 10);  // draws 0..7 of 10 fall back to coins; 8 and 9 place nothing

    // A single item on the up side stands 1.5 above the centre, unturned.
    lcm.currentTrunk = &Segment(60);
    Vector3 at = Segment(60).transform().position();
    // The side points lie half a unit from the centre, and an item stands one unit further out,
    // hence 1.5.
    Vector3 f = at + Vector3{0, 0, 0.5f}, b = at + Vector3{0, 0, -0.5f}, u = at + Vector3{0, 0.5f, 0},
            d = at + Vector3{0, -0.5f, 0};
    size_t before = Segment(60).transform().childCount();
    // All four entries of the first argument are the up point, so the result cannot depend on
    // which one is used, and the chance of 1 makes the placement certain.
    lcm.CreationMainPowerUp({u, u, u, u}, f, b, u, d, lcm.objectDiamond, 1);
    ASSERT_EQ(Segment(60).transform().childCount(), before + 1);
    engine::Transform* item = Segment(60).transform().children().back();
    EXPECT_TRUE(Vector3::Approximately(item->position(), at + Vector3{0, 1.5f, 0}));
    EXPECT_LT(engine::Quaternion::Angle(item->rotation(), engine::Quaternion::Identity()), 0.01f);
    EXPECT_TRUE(item->gameObject().CompareTag("Diamond"));
}

TEST_F(LevelCreationTest, GenerationWaitsForTheCapTheTurnAndTheRun) {
    LevelCreationManager& lcm = Begin();
    // The cap equals the number of trunks already in the scene, so even one more is refused. After
    // this step one gate is closed at a time, which leaves a single cause for each refusal.
    lcm.maxNumberOfTrunk = world().CountWithTag("Trunk");
    lcm.TryAppendSegment();
    EXPECT_EQ(lcm.count, 0) << "at the cap";
    lcm.maxNumberOfTrunk = 1000;
    lcm.playerController->isRotatingTrunk = true;
    lcm.TryAppendSegment();
    EXPECT_EQ(lcm.count, 0) << "while turning";
    lcm.playerController->isRotatingTrunk = false;
    lcm.playerController->touchDisable = true;
    lcm.TryAppendSegment();
    EXPECT_EQ(lcm.count, 0) << "while taps are off";
    lcm.playerController->touchDisable = false;
    lcm.TryAppendSegment();
    EXPECT_EQ(lcm.count, 1);
    // The refused calls used up no place: the first accepted segment still lands at x = 16.
    EXPECT_TRUE(Vector3::Approximately(lcm.currentTrunk->transform().position(), {16, 0, 0}));
    EXPECT_EQ(lcm.listTrunk.size(), 17u);
}

TEST_F(LevelCreationTest, ItemChancesFollowTheChosenCharacter) {
    struct Case {
        int character;
        float shield, colorCube, lazerCube;
    };
    // These values are exact binary fractions, so comparing floats with EXPECT_EQ is sound.
    const Case cases[] = {{0, 0.25f, 0.25f, 0.25f},
                          {12, 0.75f, 0.75f, 0.75f},
                          {13, 0.75f, 1.0f, 0.5f},
                          {14, 0.75f, 0.75f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        // Stored before Begin, because the chances are read from the builder after the restart
        // that picks up the chosen character.
        fakes.settings->SetInt(CharacterManager::CURRENT_CHARACTER_KEY, c.character);
        LevelCreationManager& lcm = Begin();
        EXPECT_EQ(lcm.shieldFrequency, c.shield);
        EXPECT_EQ(lcm.colorCubeFrequency, c.colorCube);
        EXPECT_EQ(lcm.lazerCubeFrequency, c.lazerCube);
    }
}
