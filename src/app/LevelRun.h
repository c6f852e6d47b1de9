#pragma once
// One seeded run of one level by one bot policy, from a fresh in-memory store: what the balance
// report and the tests over the levels' data measure.
#include <cstdint>

#include "app/Bot.h"

namespace app {

struct LevelRunSettings {
    BotPolicy policy = BotPolicy::Perfect;
    int level = 1;
    uint64_t seed = 0;
    float frameTime = 1.0f / 60.0f;
    float maxSeconds = 180;  // the run is cut off here (counted as not completed)
};

struct LevelRun {
    bool completed = false;         // the level's passes were reached (continues allowed)
    double seconds = 0;             // from the play button to the level's end, or to where it stopped
    double firstDeathSeconds = -1;  // from the play button to the first death; -1 none
    BotReport bot;
    int coins = 0, diamonds = 0;  // earned in the run (diamonds spent on continues count as earned)
};

// Plays the level until it is completed, the bot gives up or the time is up.
LevelRun PlayLevel(const LevelRunSettings& settings);

}  // namespace app
