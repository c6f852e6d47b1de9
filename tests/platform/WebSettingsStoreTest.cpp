// The web store's own cases (a stored text it cannot read, a browser that refuses a write) and the
// analytics log kept beside it.
#include <gtest/gtest.h>

#include "platform/web/PageAnalyticsLog.h"
#include "platform/web/WebSettingsStore.h"

namespace {

using namespace platform;

// Copies of MapPageStorage share their entries: each store gets a copy, and what it writes or
// moves shows through storage. Every round plants one unreadable text under "s" and opens a store
// on it.
TEST(WebSettingsStoreTest, ATextItCannotReadIsKeptAsideAndTheGameStartsFresh) {
    MapPageStorage storage;
    for (const char* bad :
         {"not settings", "ombrel-settings 1\ni 6b x", "ombrel-settings 1\nf 6b 12",
          "ombrel-settings 1\ns 6 00", "ombrel-settings 2\ni 6b 1", "ombrel-settings 1\nq 6b 1"}) {
        std::string problem;
        ASSERT_TRUE(storage.Write("s", bad, &problem));
        // Clears the text set aside in the round before, so the name s.corrupt-1 is free again and
        // the checks below see this round's text.
        storage.Remove("s.corrupt-1");
        WebSettingsStore store(std::make_unique<MapPageStorage>(storage), "s");
        ASSERT_TRUE(store.OpenWarning()) << bad;
        EXPECT_NE(store.OpenWarning()->find("s.corrupt-1"), std::string::npos);
        EXPECT_EQ(storage.Read("s.corrupt-1"), std::string(bad));
        EXPECT_FALSE(storage.Read("s")) << "the fresh store starts from nothing";
        store.SetInt("k", 3);
        // The first store was never told to Save, so a value found here shows that SetInt itself
        // reached the storage.
        WebSettingsStore again(std::make_unique<MapPageStorage>(storage), "s");
        EXPECT_FALSE(again.OpenWarning());
        EXPECT_EQ(again.GetInt("k", 0), 3);
    }
}

TEST(WebSettingsStoreTest, AWriteTheBrowserRefusesIsHeldAndWrittenAtALaterSave) {
    MapPageStorage storage;
    WebSettingsStore store(std::make_unique<MapPageStorage>(storage), "s");
    *storage.refuse = "QuotaExceededError";
    store.SetString("name", "Ann");
    EXPECT_NE(store.SaveProblem().find("QuotaExceededError"), std::string_view::npos);
    EXPECT_EQ(store.GetString("name", ""), "Ann") << "reads see the held change";
    // The refusal still stands, so this save fails too and the problem must stay reported.
    store.Save();
    EXPECT_FALSE(store.SaveProblem().empty());
    storage.refuse->clear();
    store.Save();
    EXPECT_TRUE(store.SaveProblem().empty());
    // A new store knows only what reached the storage, not what the first one held in memory.
    WebSettingsStore again(std::make_unique<MapPageStorage>(storage), "s");
    EXPECT_EQ(again.GetString("name", ""), "Ann");
}

}  // namespace

namespace {

// Each line is 8 bytes. Two make 16 and fit under the cap of 20; a third would make 24, so the 16
// bytes move to ROTATED_NAME and NAME starts again with the third line alone.
TEST(PageAnalyticsLogTest, LinesAreAppendedAndTheTextMovesAsideAtItsCap) {
    platform::MapPageStorage storage;
    platform::PageAnalyticsLog log(std::make_unique<platform::MapPageStorage>(storage), 20);
    EXPECT_TRUE(log.Append("{\"a\":1}\n"));
    EXPECT_TRUE(log.Append("{\"b\":2}\n"));
    EXPECT_EQ(storage.Read(platform::PageAnalyticsLog::NAME), std::string("{\"a\":1}\n{\"b\":2}\n"));
    EXPECT_TRUE(log.Append("{\"c\":3}\n"));  // past 20 bytes: the old lines move aside
    EXPECT_EQ(storage.Read(platform::PageAnalyticsLog::ROTATED_NAME), std::string("{\"a\":1}\n{\"b\":2}\n"));
    EXPECT_EQ(storage.Read(platform::PageAnalyticsLog::NAME), std::string("{\"c\":3}\n"));
    *storage.refuse = "QuotaExceededError";
    // A refused write comes back as false from Append.
    EXPECT_FALSE(log.Append("{\"d\":4}\n"));
}

}  // namespace
