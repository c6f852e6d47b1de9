/*
 * Reads dailyreward.json into a DailyRewardTuning, checking each number against its limits and
 * then the two reward values against each other.
 */
#include "data/DataDir.h"
#include "data/Document.h"
#include "scene/Tuning.h"

namespace scene {

namespace {

constexpr int MAX_REWARD = 1'000'000;

}  // namespace

DailyRewardTuning ReadDailyRewardTuning(const data::Document& doc) {
    data::Reader r = doc.Root();
    DailyRewardTuning t;
    t.disable = r.Bool("disable");
    // The longest interval is 8760 hours, 59 minutes and 59 seconds; zero in all three parts is
    // accepted.
    t.rewardIntervalHours = r.Int("rewardIntervalHours", 0, 24 * 365);
    t.rewardIntervalMinutes = r.Int("rewardIntervalMinutes", 0, 59);
    t.rewardIntervalSeconds = r.Int("rewardIntervalSeconds", 0, 59);
    t.minRewardValue = r.Int("minRewardValue", 0, MAX_REWARD);
    t.maxRewardValue = r.Int("maxRewardValue", 0, MAX_REWARD);
    // With a minimum of 50, a maximum of 50 passes and 49 fails.
    if (t.maxRewardValue < t.minRewardValue)
        r.Fail("maxRewardValue",
               "must be at least minRewardValue (" + std::to_string(t.minRewardValue) + ")");
    r.Finish();
    return t;
}

DailyRewardTuning LoadDailyRewardTuning() {
    return ReadDailyRewardTuning(data::Document::Load(data::Path("dailyreward.json")));
}

}  // namespace scene
