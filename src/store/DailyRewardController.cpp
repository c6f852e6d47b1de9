/*
 * Derives the whole reward timer from one stored due time. Picking an amount does not restart the
 * wait; that takes a call to ResetNextRewardTime.
 */
#include "store/DailyRewardController.h"

#include <chrono>

#include "engine/Random.h"
#include "store/LongLivedService.h"
#include "store/Utilities.h"

namespace Ombrel {

void DailyRewardController::Awake() {
    ClaimInstance(*this);
}

DateTime DailyRewardController::NextRewardTimeAt(DateTime now) {
    return Utilities::GetTime(NEXT_DAILY_REWARD_TIME_KEY, now);
}

DateTime DailyRewardController::GetNextRewardTime() const {
    return NextRewardTimeAt(DateTime::Now());
}

TimeSpan DailyRewardController::TimeUntilReward() const {
    // One reading of the clock for both ends: with nothing stored the answer is exactly zero.
    DateTime now = DateTime::Now();
    return NextRewardTimeAt(now) - now;
}

bool DailyRewardController::CanRewardNow() const {
    // With nothing stored the difference is zero, so the reward is due at once.
    return TimeUntilReward() <= TimeSpan::zero();
}

int DailyRewardController::GetRandomReward() const {
    // The upper bound is exclusive, hence the + 1: 20 and 50 become Range(20, 51).
    return engine::Random::Range(minRewardValue, maxRewardValue + 1);
}

void DailyRewardController::ResetNextRewardTime() {
    TimeSpan interval = std::chrono::hours(rewardIntervalHours) +
                        std::chrono::minutes(rewardIntervalMinutes) +
                        std::chrono::seconds(rewardIntervalSeconds);
    // Counts from this call, not from the old due time: due at 08:00 but reset at 10:00 with six
    // hours gives 16:00.
    StoreNextRewardTime(DateTime::Now() + interval);
}

void DailyRewardController::StoreNextRewardTime(DateTime time) {
    Utilities::StoreTime(NEXT_DAILY_REWARD_TIME_KEY, time);
}

}  // namespace Ombrel
