// The daily reward's timer on the game scene: due at once on a new install, due again one interval
// after it is taken (measured in real time, whatever the zone or summer time), unreadable stored
// text counts as nothing stored, one live controller however often the scene loads.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "ScopedTimeZone.h"
#include "scene/GameScene.h"
#include "scene/StateDump.h"
#include "store/Clock.h"
#include "store/DailyRewardController.h"
#include "support/GameFixture.h"

namespace {

using namespace Ombrel;
using namespace std::chrono_literals;
using testsupport::ScopedTimeZone;

constexpr int64_t TEN_UTC = 638'456'616'000'000'000;  // 2024-03-10 10:00:00 UTC
constexpr int64_t HOUR = 3600 * DateTime::TICKS_PER_SECOND;

// How many active scene objects carry the name (each found one is renamed for the search, then back).
int CountObjectsNamed(engine::World& world, const char* name) {
    std::vector<engine::GameObject*> found;
    while (engine::GameObject* go = world.Find(name)) {
        found.push_back(go);
        go->name += " (counted)";
    }
    for (engine::GameObject* go : found) go->name = name;
    return static_cast<int>(found.size());
}

class DailyRewardControllerTest : public support::GameFixture {
protected:
    void SetUp() override {
        support::GameFixture::SetUp();
        clock = static_cast<SettableClock*>(&InstallClock(std::make_unique<SettableClock>(TEN_UTC)));
    }
    void TearDown() override {
        InstallClock(nullptr);
        support::GameFixture::TearDown();
    }
    DailyRewardController& Reward() { return **DailyRewardController::Instance; }

    SettableClock* clock = nullptr;
    ScopedTimeZone zone{testsupport::UTC};
};

TEST_F(DailyRewardControllerTest, NewInstallHasTheRewardDueAtOnce) {
    EXPECT_TRUE(Reward().CanRewardNow());
    EXPECT_EQ(Reward().TimeUntilReward(), TimeSpan::zero());
    EXPECT_EQ(Reward().NextRewardTime().UniversalTicks(), TEN_UTC);
}

TEST_F(DailyRewardControllerTest, TakenAtTenDueAtSixteen) {
    Reward().ResetNextRewardTime();
    EXPECT_EQ(fakes.settings->GetString(DailyRewardController::NEXT_DAILY_REWARD_TIME_KEY, ""),
              DateTime::FromUniversalTicks(TEN_UTC + 6 * HOUR, DateTimeKind::Local).ToStoredText());
    EXPECT_EQ(Reward().NextRewardTime().Ticks(), TEN_UTC + 6 * HOUR);

    clock->Advance(5h + 59min + 59s);
    EXPECT_EQ(Reward().TimeUntilReward(), 1s);
    EXPECT_FALSE(Reward().CanRewardNow());
    clock->Advance(1s);
    EXPECT_EQ(Reward().TimeUntilReward(), TimeSpan::zero());
    EXPECT_TRUE(Reward().CanRewardNow());
    clock->Advance(1s);
    EXPECT_EQ(Reward().TimeUntilReward(), -1s);
    EXPECT_TRUE(Reward().CanRewardNow());
}

TEST_F(DailyRewardControllerTest, IntervalIsRealTimeAcrossSummerTimeAndZoneChanges) {
    OMBREL_NEEDS_TIME_ZONES();
    ScopedTimeZone::Set(testsupport::NEW_YORK);
    clock->Set(DateTime::FromUniversalTicks(TEN_UTC - 5 * HOUR,
                                            DateTimeKind::Local));  // midnight, spring change night
    Reward().ResetNextRewardTime();
    // Six real hours later the wall clock, an hour ahead by then, shows 07:00.
    EXPECT_EQ(Reward().NextRewardTime().Ticks() % (24 * HOUR), 7 * HOUR);

    clock->Advance(2h);
    ScopedTimeZone::Set(testsupport::TOKYO);  // the player flies to Tokyo
    EXPECT_EQ(Reward().TimeUntilReward(), 4h);
    clock->Advance(4h);
    EXPECT_TRUE(Reward().CanRewardNow());
}

TEST_F(DailyRewardControllerTest, DumpReportsDueAndTimeLeft) {
    nlohmann::json j = scene::DumpState(world());
    EXPECT_EQ(j["CanRewardNow"], true);
    EXPECT_EQ(j["TimeUntilReward"], 0.0);
    Reward().ResetNextRewardTime();
    clock->Advance(2h);
    j = scene::DumpState(world());
    EXPECT_EQ(j["CanRewardNow"], false);
    EXPECT_EQ(j["TimeUntilReward"], 4 * 3600.0);
}

TEST_F(DailyRewardControllerTest, WholeIntervalFromTheEditorFields) {
    Reward().rewardIntervalHours = 1;
    Reward().rewardIntervalMinutes = 30;
    Reward().rewardIntervalSeconds = 15;
    Reward().ResetNextRewardTime();
    EXPECT_EQ(Reward().TimeUntilReward(), 1h + 30min + 15s);
}

TEST_F(DailyRewardControllerTest, UnreadableStoredTimeCountsAsNoneStored) {
    for (const char* text : {"soon", "", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        fakes.settings->SetString(DailyRewardController::NEXT_DAILY_REWARD_TIME_KEY, text);
        EXPECT_TRUE(Reward().CanRewardNow());
        EXPECT_EQ(Reward().TimeUntilReward(), TimeSpan::zero());
    }
}

TEST_F(DailyRewardControllerTest, RandomRewardCoversTwentyToFiftyBothEnds) {
    ASSERT_EQ(Reward().minRewardValue, 20);
    ASSERT_EQ(Reward().maxRewardValue, 50);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        int r = Reward().GetRandomReward();
        ASSERT_GE(r, 20);
        ASSERT_LE(r, 50);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 31u);
}

TEST_F(DailyRewardControllerTest, OneLiveControllerAcrossSceneLoads) {
    DailyRewardController* first = &Reward();
    world().LoadSceneNow(scene::GAME_SCENE);
    Step();
    EXPECT_EQ(&Reward(), first);
    EXPECT_EQ(CountObjectsNamed(world(), "DailyRewardController"), 1);
    // Its state is in the store, so a new program run sees the same due time.
    Reward().ResetNextRewardTime();
    RestartProgram();
    EXPECT_EQ(Reward().TimeUntilReward(), 6h);
}

}  // namespace
