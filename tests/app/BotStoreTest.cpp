// The bot pointed at a level or at an existing store, and its replays: a run on level N starts a
// fresh store on that level, a run on --data-dir plays what that store holds, and both replays
// record where they started, so that they play back to the same hash.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Bot.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/StartingStore.h"
#include "nlohmann/json.hpp"
#include "platform/MemorySettingsStore.h"
#if OMBREL_HAS_SQLITE
#include "platform/SqliteSettingsStore.h"
#endif
#include "../platform/TempFolder.h"

namespace {

// The dump the bot printed after its report line.
nlohmann::json Summary(const std::string& output) {
    std::istringstream in(output);
    std::string report, summary;
    std::getline(in, report);
    std::getline(in, summary);
    return nlohmann::json::parse(summary);
}

app::Replay ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return app::ReadReplay(in);
}

// Plays the replay file headless; true when it ended on its recorded hash.
bool ReplaysToItsHash(const std::filesystem::path& file) {
    app::Options o = app::ParseOptions({"--headless", "--replay", file.string()});
    std::ostringstream out, err;
    return app::RunReplayFile(o, out, err) == 0 && out.str().find("hash matches") != std::string::npos;
}

TEST(BotLevelOptionTest, TheLevelIsForTheBotAndAtLeastOne) {
    EXPECT_EQ(app::ParseOptions({"--headless", "--bot", "--level", "25"}).level, 25);
    for (std::vector<std::string> bad : {std::vector<std::string>{"--headless", "--bot", "--level", "0"},
                                         {"--headless", "--bot", "--level", "x"},
                                         {"--headless", "--level", "3"}})
        EXPECT_THROW(app::ParseOptions(bad), app::UsageError);
}

TEST(BotStoreTest, ABotOnLevelNStartsThereAndItsReplayKeepsTheLevel) {
    platform::test::TempFolder folder;
    const auto file = folder.Path() / "level.replay";
    app::Options o = app::ParseOptions({"--headless", "--bot", "--level", "25", "--frames", "900", "--seed",
                                        "5", "--record", file.string()});
    std::ostringstream out;
    ASSERT_EQ(app::RunBot(o, out), 0);
    EXPECT_EQ(Summary(out.str())["Level"], 25);
    EXPECT_EQ(Summary(out.str())["levelConfigurationIndex"], 24);
    app::Replay replay = ReadFile(file);
    EXPECT_EQ(replay.level, 25);
    EXPECT_TRUE(replay.store.empty());  // a fresh store held nothing
    EXPECT_TRUE(ReplaysToItsHash(file));
}

// A --data-dir store is a settings file: only where the build has SQLite (not the web build).
#if OMBREL_HAS_SQLITE
TEST(BotStoreTest, ABotOnADataDirPlaysItsStoreAndItsReplayStartsFromTheSameValues) {
    platform::test::TempFolder folder;
    {
        platform::SqliteSettingsStore store(folder.Path() / "settings.db");
        store.SetInt("OMBREL_LEVEL", 7);
        store.SetInt("OMBREL_DIAMONDS", 40);
        store.SetFloat("OMBREL_SHIELDSECOND", 12.5f);
    }
    const auto file = folder.Path() / "store.replay";
    app::Options o = app::ParseOptions({"--headless", "--bot", "--data-dir", folder.Path().string(),
                                        "--frames", "900", "--seed", "5", "--record", file.string()});
    std::ostringstream out;
    ASSERT_EQ(app::RunBot(o, out), 0);
    EXPECT_EQ(Summary(out.str())["Level"], 7);
    EXPECT_EQ(Summary(out.str())["ShieldSecond"], 12.5);
    app::Replay replay = ReadFile(file);
    EXPECT_FALSE(replay.level);
    auto has = [&](const app::StoredValue& v) {
        return std::find(replay.store.begin(), replay.store.end(), v) != replay.store.end();
    };
    EXPECT_TRUE(has({"OMBREL_LEVEL", app::StoredValue::Type::Int, 7}));
    EXPECT_TRUE(has({"OMBREL_DIAMONDS", app::StoredValue::Type::Int, 40}));
    EXPECT_TRUE(has({"OMBREL_SHIELDSECOND", app::StoredValue::Type::Float, 0, 12.5f}));
    EXPECT_TRUE(ReplaysToItsHash(file));
}
#endif

TEST(StartingStoreTest, RemembersWhatWasReadBeforeItWasChangedAndNothingElse) {
    auto inner = std::make_unique<platform::MemorySettingsStore>();
    inner->SetInt("read", 3);
    inner->SetString("text", "a b");
    inner->SetFloat("nan", std::nanf(""));
    inner->SetInt("written", 4);
    inner->SetInt("unused", 5);
    app::StartingStore store(std::move(inner));
    store.SetInt("written", 9);
    EXPECT_EQ(store.GetInt("written", 0), 9);
    EXPECT_EQ(store.GetInt("read", 0), 3);
    store.SetInt("read", 10);
    EXPECT_EQ(store.GetFloat("text", 1), 1);  // another type: the default, yet it was there
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0)));
    EXPECT_EQ(store.GetInt("absent", 6), 6);
    const auto& v = store.startingValues();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0], (app::StoredValue{"read", app::StoredValue::Type::Int, 3}));
    EXPECT_EQ(v[1], (app::StoredValue{"text", app::StoredValue::Type::String, 0, 0, "a b"}));
    EXPECT_EQ(v[2].type, app::StoredValue::Type::Float);
    // What was remembered makes a fresh store answer as the old one did.
    platform::MemorySettingsStore fresh;
    app::Restore(fresh, v);
    EXPECT_EQ(fresh.GetInt("read", 0), 3);
    EXPECT_EQ(fresh.GetString("text", ""), "a b");
    EXPECT_FALSE(fresh.HasKey("unused"));
}

TEST(StartingStoreTest, StoredValuesSurviveTheReplayFileWordForWord) {
    app::Replay r;
    r.level = 12;
    r.store = {{"OMBREL_COINS", app::StoredValue::Type::Int, -3},
               {"a key", app::StoredValue::Type::Float, 0, 0.1f},
               {"TIME", app::StoredValue::Type::String, 0, 0, "100% sure\n"}};
    std::stringstream file;
    app::WriteReplay(file, r);
    app::Replay back = app::ReadReplay(file);
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.store, r.store);
    for (const char* bad : {"ombrel-replay 1\nstore K blob 1\n", "ombrel-replay 1\nstore K int\n",
                            "ombrel-replay 1\nstore K string %4\n", "ombrel-replay 1\nlevel 0\n"}) {
        std::istringstream in(bad);
        EXPECT_THROW(app::ReadReplay(in), app::ReplayError) << bad;
    }
}

}  // namespace
