// Choosing the level record from the level number: levels 1 to 50 play their own record, every
// level beyond 50 draws one of records 36 to 50 with the game's random generator.
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"
#include "level/LevelConfiguration.h"

namespace {

using namespace Ombrel;

TEST(LevelConfigurationChoice, LevelsUpToFiftyPlayTheirOwnRecord) {
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {36, 35}, {49, 48}, {50, 49}, {0, 0}, {-7, 0}};
    engine::Random::InitState(11);
    const uint32_t next = engine::Random::NextUInt();
    for (auto [level, index] : cases) {
        SCOPED_TRACE(level);
        engine::Random::InitState(11);
        EXPECT_EQ(ChooseLevelConfigurationIndex(level), index);
        EXPECT_EQ(FixedLevelConfigurationIndex(level), index);
        // No number is drawn for these levels.
        EXPECT_EQ(engine::Random::NextUInt(), next);
    }
}

TEST(LevelConfigurationChoice, BeyondFiftyOneDrawPicksRecords36To50) {
    EXPECT_FALSE(FixedLevelConfigurationIndex(51).has_value());
    engine::Random::InitState(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int level = 51 + i % 300;
        int drawn = ChooseLevelConfigurationIndex(level);
        ASSERT_GE(drawn, 35);
        ASSERT_LE(drawn, 49);
        seen.insert(drawn);
    }
    // All fifteen records, 36 to 50 (index 49 included), come up: two runs at one level can differ.
    EXPECT_EQ(seen.size(), 15u);
}

TEST(LevelConfigurationChoice, TheDrawIsTheGamesIntegerRangeDraw) {
    engine::Random::InitState(77);
    int a = ChooseLevelConfigurationIndex(51);
    int b = ChooseLevelConfigurationIndex(1000);
    engine::Random::InitState(77);
    EXPECT_EQ(a, engine::Random::Range(35, 50));
    EXPECT_EQ(b, engine::Random::Range(35, 50));
}

}  // namespace
