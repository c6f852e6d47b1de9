// The automation dump reports the stored level number and the record it plays.
#include <gtest/gtest.h>

#include "scene/StateDump.h"
#include "store/LevelManager.h"
#include "support/GameFixture.h"

namespace {

class LevelStateDumpTest : public support::GameFixture {};

TEST_F(LevelStateDumpTest, LevelNumberAndItsRecord) {
    Step();
    nlohmann::json j = scene::DumpState(world());
    EXPECT_EQ(j["levelNumber"], 1);
    EXPECT_EQ(j["levelConfigurationIndex"], 0);

    fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, 50);
    RestartProgram();
    Step();
    EXPECT_EQ(scene::DumpState(world())["levelConfigurationIndex"], 49);

    // Beyond level 50 the level builder draws one of records 36 to 50 at scene start.
    fakes.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, 51);
    RestartProgram();
    Step();
    j = scene::DumpState(world());
    EXPECT_EQ(j["levelNumber"], 51);
    ASSERT_TRUE(j["levelConfigurationIndex"].is_number_integer());
    EXPECT_GE(j["levelConfigurationIndex"].get<int>(), 35);
    EXPECT_LT(j["levelConfigurationIndex"].get<int>(), 50);
}

}  // namespace
