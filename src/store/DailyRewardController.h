#pragma once
// The daily reward's timer: when the next reward is due (kept in the settings store as a stored
// time), whether it is due now, how long is left, the amount of a reward and the restart of the
// interval. One long-lived instance: a copy made by a later scene load removes its own object.
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ProgramStatic.h"
#include "store/DateTime.h"

namespace Ombrel {

class DailyRewardController : public engine::Component {
public:
    // The settings key of the time the next reward is due.
    static constexpr const char* NEXT_DAILY_REWARD_TIME_KEY = "OMBREL_NEXT_DAILY_REWARD_TIME";
    // The live instance (null until the first scene has been built).
    static inline engine::ProgramStatic<engine::Ref<DailyRewardController>> Instance{};

    // Editor data.
    bool disable = false;  // the daily reward is switched off (the screens hide its button)
    int rewardIntervalHours = 6;
    int rewardIntervalMinutes = 0;
    int rewardIntervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;  // inclusive

    // The first copy becomes the instance; later copies remove themselves.
    void Awake() override;

    // When the next reward is due: the stored time, or now when none (or unreadable text) is stored.
    DateTime NextRewardTime() const { return GetNextRewardTime(); }
    // NextRewardTime minus now; zero or negative once the reward is due.
    TimeSpan TimeUntilReward() const;
    // Whether the reward is due (TimeUntilReward is at most zero).
    bool CanRewardNow() const;
    // A reward amount, uniform over minRewardValue..maxRewardValue, both ends included.
    int GetRandomReward() const;
    // Makes the next reward due one interval from now.
    void ResetNextRewardTime();
    // Stores the due time in the stored time format, then saves the store.
    void StoreNextRewardTime(DateTime time);
    // The stored due time, or now when none (or unreadable text) is stored.
    DateTime GetNextRewardTime() const;

private:
    // The due time as seen at `now` (now itself when none is stored).
    static DateTime NextRewardTimeAt(DateTime now);
};

}  // namespace Ombrel
