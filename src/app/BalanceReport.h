#pragma once
// `game --headless --report FILE.csv --runs N`: every level (or the one of --level) played by every
// bot policy for N seeded runs on a fresh store each, spread over worker processes; one CSV row per
// level and policy. A progress bar goes to `progress` while it runs.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/LevelRun.h"

namespace app {

struct Options;

// The sums of the runs of one level and policy; a CSV row once every run is in.
struct BalanceRow {
    int level = 0;
    BotPolicy policy = BotPolicy::Perfect;
    std::vector<LevelRun> runs;
};

// The share of the row's runs that completed the level.
double CompletionRate(const BalanceRow& row);

// Plays `runs` seeded runs of every row (its level and policy) in `jobs` worker processes (0: one
// per core) and fills the rows' runs; draws a progress bar on `progress` when given.
void PlayRows(std::vector<BalanceRow>& rows, int runs, int jobs, float frameTime, std::ostream* progress);

// The CSV's first line, and one row (rates in 0..1, times in seconds, the rest means per run).
const char* BalanceCsvHeader();
std::string BalanceCsvLine(const BalanceRow& row);

// The seed of run `run` of a level: the same for every policy, so they meet the same columns.
uint64_t BalanceSeed(int level, int run);

int RunBalanceReport(const Options& options, std::ostream& out, std::ostream& progress);

}  // namespace app
