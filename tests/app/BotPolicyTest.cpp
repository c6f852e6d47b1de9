// The bot's policies: how they are asked for on the command line, what each does on a real level,
// and how a death is told by its cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/LevelRun.h"
#include "app/Options.h"

namespace {

using app::BotPolicy;

TEST(BotPolicyOptionTest, APolicyFollowsTheBotOptionAndTheReportPlaysAlone) {
    // A bare --bot means the classic policy, and so does one followed by another option: --level
    // here is not taken for a policy name.
    EXPECT_EQ(app::ParseOptions({"--headless", "--bot"}).botPolicy, BotPolicy::Classic);
    EXPECT_EQ(app::ParseOptions({"--headless", "--bot", "--level", "3"}).botPolicy, BotPolicy::Classic);
    EXPECT_EQ(app::ParseOptions({"--headless", "--bot", "perfect"}).botPolicy, BotPolicy::Perfect);
    EXPECT_EQ(app::ParseOptions({"--headless", "--bot", "never-tap", "--record", "r.txt"}).botPolicy,
              BotPolicy::NeverTap);
    app::Options report =
        app::ParseOptions({"--headless", "--report", "b.csv", "--runs", "3", "--jobs", "2"});
    EXPECT_EQ(report.report, "b.csv");
    EXPECT_EQ(report.runs, 3);
    EXPECT_EQ(report.jobs, 2);
    // In turn: an unknown policy, a report without --headless, a report together with a bot, zero
    // runs, and --runs or --jobs without a report.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--headless", "--bot", "clever"},
                                         {"--report", "b.csv"},
                                         {"--headless", "--report", "b.csv", "--bot"},
                                         {"--headless", "--report", "b.csv", "--runs", "0"},
                                         {"--headless", "--runs", "3"},
                                         {"--headless", "--bot", "--jobs", "3"}})
        EXPECT_THROW(app::ParseOptions(bad), app::UsageError) << bad.back();
}

TEST(BotPolicyTest, NeverTapDiesOnAWrongColourWithoutATapAndGivesUp) {
    app::LevelRun run = app::PlayLevel({BotPolicy::NeverTap, 1, 3});
    EXPECT_FALSE(run.completed);
    EXPECT_EQ(run.bot.deaths, 1);
    EXPECT_EQ(run.bot.deathsByCause[static_cast<size_t>(app::DeathCause::WrongColour)], 1);
    EXPECT_EQ(run.bot.unavoidableDeaths, 0);  // it could have turned away
    EXPECT_TRUE(run.bot.gaveUp);
    EXPECT_EQ(run.bot.continues, 0);
    EXPECT_GT(run.firstDeathSeconds, 0);
    // The run cannot end before its first death, but both may fall at the same time.
    EXPECT_LE(run.firstDeathSeconds, run.seconds);
}

TEST(BotPolicyTest, PerfectAndHumanCompleteTheFirstLevelAndThePerfectOneIsFaster) {
    double perfect = 0, human = 0;
    for (int s = 0; s < 3; ++s) {
        // Both policies get the same seed in each round, so the comparison is between the players
        // and not between different levels.
        app::LevelRun p = app::PlayLevel({BotPolicy::Perfect, 1, app::BalanceSeed(1, s)});
        app::LevelRun h = app::PlayLevel({BotPolicy::Human, 1, app::BalanceSeed(1, s)});
        ASSERT_TRUE(p.completed && h.completed) << "seed " << s;
        EXPECT_EQ(p.bot.deaths, 0);
        EXPECT_GT(p.coins, 0);
        perfect += p.seconds;
        human += h.seconds;
    }
    // Compares the sums over three seeds, so one round in which the human is quicker does not fail
    // the test by itself.
    EXPECT_LT(perfect, human);  // the human reacts late and misses sets it could have met
}

TEST(BalanceCsvTest, ARowHoldsRatesTimesAndDeathsPerRun) {
    app::BalanceRow row{7, BotPolicy::Human, {}};
    app::LevelRun done;
    done.completed = true;
    done.seconds = 40;
    done.coins = 30;
    app::LevelRun died;
    died.seconds = 12;
    died.firstDeathSeconds = 10;
    died.bot.deaths = 2;
    died.bot.continues = 1;
    died.bot.deathsByCause[static_cast<size_t>(app::DeathCause::WrongColour)] = 1;
    died.bot.deathsByCause[static_cast<size_t>(app::DeathCause::Laser)] = 1;
    done.seconds = 40;
    row.runs = {done, died, done, died};
    // Changes only the third run, so the completed runs last 40 and 50 seconds. Their mean is
    // 45.00 and their sample deviation 7.07, the root of 25 + 25; the 12-second runs that died are
    // left out of both.
    row.runs[2].seconds = 50;
    EXPECT_DOUBLE_EQ(app::CompletionRate(row), 0.5);
    // Other columns are averaged over all four runs: coins give (30 + 0 + 30 + 0) / 4 = 15.0, and
    // two wrong-colour deaths in four runs give 0.500, as do two laser deaths.
    EXPECT_EQ(app::BalanceCsvLine(row),
              "7,human,4,0.500,45.00,7.07,0.500,0.000,0.000,0.000,0.500,0.000,0.000,0.500,15.0,0.00,0.500");
    // The first 40 characters end inside the fifth column's name, so the columns after it are not
    // checked here.
    EXPECT_EQ(std::string(app::BalanceCsvHeader()).substr(0, 40), "level,policy,runs,completion_rate,time_m");
}

}  // namespace
