// A player who never taps loses: on levels of every stage the figure, left alone from the play
// button on, dies within a minute. The power-ups and special cubes that protect it for a while
// are left off, since they end by themselves; what is checked is that the column does not carry
// a never-turned figure past branches of its colour only.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "store/LevelManager.h"
#include "support/RunFixture.h"

namespace {

class NeverTapTest : public support::RunFixture,
                     public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(NeverTapTest, TheFigureDiesWithinAMinute) {
    auto [level, runSeed] = GetParam();
    seed = static_cast<uint64_t>(runSeed);
    fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, level);
    RestartProgram();
    Step();
    Ombrel::LevelConfiguration& record = *Column().level;
    record.isSpeedUpActive = record.isShieldActive = false;
    record.isBlackCubeActive = record.isColorCubeActive = record.isLazerCubeActive = false;
    StartRun();
    EXPECT_TRUE(StepUntil([&] { return Manager().GameState() == Ombrel::GameState::Paused; }, 60 * 60));
}

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, NeverTapTest,
                         ::testing::Combine(::testing::Values(1, 2, 6, 11, 21, 26, 31, 36, 41, 46, 50),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
