// How the perfect bot tells a death it could have avoided from one it could not: a set of another
// colour on every side leaves no way through; the same set with one side free is passed.
#include <gtest/gtest.h>

#include "app/Bot.h"
#include "flow/GameManager.h"
#include "support/RunFixture.h"

namespace {

using support::Side;

constexpr int BLUE = 0;  // level 1's templates: 0 blue (the figure's colour), 1 green
constexpr int GREEN = 1;

class BotFairnessTest : public support::RunFixture {
protected:
    // The perfect bot plays until it has died once or the frames run out.
    app::BotReport Play(int frames) {
        app::Bot bot(app::SettingsForPolicy(app::BotPolicy::Perfect, 1, support::FRAME_TIME));
        for (int64_t f = 0; f < frames && bot.report().deaths == 0; ++f) {
            bot.BeforeFrame(world(), f);
            Step();
            bot.AfterFrame();
        }
        return bot.report();
    }
};

TEST_F(BotFairnessTest, ASetOfAnotherColourOnEverySideIsAnUnavoidableDeath) {
    StopGeneration();
    for (Side side : {Side::Forward, Side::Back, Side::Up, Side::Down}) PlaceBranch(10, side, GREEN);
    app::BotReport report = Play(600);
    ASSERT_EQ(report.deaths, 1);
    EXPECT_EQ(report.deathsByCause[static_cast<size_t>(app::DeathCause::WrongColour)], 1);
    EXPECT_EQ(report.unavoidableDeaths, 1);
}

TEST_F(BotFairnessTest, WithASideOfItsColourThePerfectBotTurnsToItAndPasses) {
    StopGeneration();
    for (Side side : {Side::Forward, Side::Up, Side::Down}) PlaceBranch(10, side, GREEN);
    PlaceBranch(10, Side::Back, BLUE);
    app::BotReport report = Play(600);
    EXPECT_EQ(report.deaths, 0);
    EXPECT_GE(Manager().totalTrueCollison, 1);
}

}  // namespace
