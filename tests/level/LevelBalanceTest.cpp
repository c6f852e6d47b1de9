// The levels' data is fair and its difficulty rises gently, as the bots measure it on every level
// from a fresh store: a perfect player completes each one and never dies by a cause it could not
// avoid, a player who never taps dies within a minute, and a human-like player's completion rate
// falls with the level number without a cliff, easing on the breather levels. A few seeds each; the
// full report (game --headless --report) plays twenty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/LevelRun.h"
#include "scene/Tuning.h"

namespace {

constexpr int LEVELS = 50;
constexpr int PERFECT_SEEDS = 2;
constexpr int NEVER_TAP_SEEDS = 3;
constexpr float NEVER_TAP_SECONDS = 60;
constexpr int HUMAN_SEEDS = 10;
constexpr int HUMAN_WORKERS = 6;
constexpr double HUMAN_MAX_FALL = 0.25;

class LevelBalanceTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelBalanceTest, APerfectPlayerCompletesItWithoutAnUnfairDeath) {
    int level = GetParam();
    for (int s = 0; s < PERFECT_SEEDS; ++s) {
        app::LevelRun run = app::PlayLevel({app::BotPolicy::Perfect, level, app::BalanceSeed(level, s)});
        EXPECT_TRUE(run.completed) << "seed " << s << ": " << run.bot.deaths << " deaths, " << run.seconds
                                   << " s";
        EXPECT_EQ(run.bot.unavoidableDeaths, 0) << "seed " << s;
    }
}

TEST_P(LevelBalanceTest, APlayerWhoNeverTapsDiesWithinAMinute) {
    int level = GetParam();
    for (int s = 0; s < NEVER_TAP_SEEDS; ++s) {
        app::LevelRun run = app::PlayLevel(
            {app::BotPolicy::NeverTap, level, app::BalanceSeed(level, s), 1.0f / 60.0f, NEVER_TAP_SECONDS});
        EXPECT_EQ(run.bot.deaths, 1) << "seed " << s;
        EXPECT_FALSE(run.completed) << "seed " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelBalanceTest, ::testing::Range(1, LEVELS + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Breather levels ask for fewer passes than the level before them, at a lower speed.
std::vector<int> BreatherLevels() {
    scene::Tuning tuning = scene::LoadTuning();
    const auto& records = tuning.levels.levelConfigurations;
    std::vector<int> breathers;
    for (size_t i = 1; i < records.size() && i < LEVELS; ++i)
        if (records[i].levelForCompleteBranch < records[i - 1].levelForCompleteBranch &&
            records[i].levelPlayerSpeed < records[i - 1].levelPlayerSpeed)
            breathers.push_back(static_cast<int>(i) + 1);
    return breathers;
}

TEST(LevelCurveTest, AHumanPlayersCompletionFallsGentlyAndEasesOnBreatherLevels) {
#ifdef __EMSCRIPTEN__
    // The human bot draws its reaction times through the standard library's distributions, whose
    // numbers differ between the desktop's C++ library and the web build's: the curve the levels were
    // tuned on is the desktop's, and this suite runs there too.
    GTEST_SKIP() << "the human bot's random draws differ in the web build's C++ library";
#endif
    std::vector<app::BalanceRow> rows;
    for (int level = 1; level <= LEVELS; ++level) rows.push_back({level, app::BotPolicy::Human, {}});
    app::PlayRows(rows, HUMAN_SEEDS, HUMAN_WORKERS, 1.0f / 60.0f, nullptr);
    auto rate = [&](int level) { return app::CompletionRate(rows[static_cast<size_t>(level - 1)]); };
    EXPECT_GE(rate(1), 0.99);
    for (int level = 2; level <= LEVELS; ++level)
        EXPECT_GE(rate(level), rate(level - 1) - HUMAN_MAX_FALL - 1e-9) << "level " << level;
    std::vector<int> breathers = BreatherLevels();
    EXPECT_GE(breathers.size(), 5u);
    for (int level : breathers) EXPECT_GE(rate(level), rate(level - 1) - 1e-9) << "breather level " << level;
}

}  // namespace
