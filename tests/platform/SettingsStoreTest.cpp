// The behaviour both settings stores share, run against each of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "TempFolder.h"
#include "platform/FloatBits.h"
#include "platform/MemorySettingsStore.h"
#include "platform/web/WebSettingsStore.h"
#if OMBREL_HAS_SQLITE
#include "platform/SqliteSettingsStore.h"
#endif

namespace platform::test {
namespace {

using namespace std::string_literals;

// One store implementation as a test parameter. Tests know it through these fields alone, so a new
// store joins the shared suite by being added to EveryStoreKind.
struct StoreKind {
    std::string name;
    // Opens the store kept in folder; a store that does not persist ignores the folder.
    std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& folder)> open;
    // When true, a second open() with the same folder must find what the first store wrote;
    // ReopenIfPersistent relies on this.
    bool persists;
    // Test lines show the case by its name, not by its bytes.
    friend void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }
};

class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // Reads folder_ while store_ is being built, so folder_ has to be declared first. Members are
    // destroyed in reverse order, which also closes the store before its folder object goes.
    SettingsStoreTest() : store_(GetParam().open(folder_.Path())) {}

    SettingsStore& Store() { return *store_; }
    // Closes and opens a persistent store again; another store keeps its values in memory as it is.
    void ReopenIfPersistent() {
        if (!GetParam().persists) return;
        // The old store must be closed before the new one opens. Assignment alone would call
        // open() first and leave two stores on the same data for a moment.
        store_.reset();
        store_ = GetParam().open(folder_.Path());
    }

private:
    TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

// A NaN with extra bits set in its low part (0x1234). A store that rewrites NaNs to the usual
// 0x7fc00000 would lose them.
const float NAN_WITH_PAYLOAD = FloatFromBits(0x7fc01234u);

TEST_P(SettingsStoreTest, EveryTypeComesBackExactlyAlsoAfterReopen) {
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max()};
    // Values that a detour through decimal text or an == check could spoil: -0.0f equals 0.0f, and
    // 1e-45f is the smallest step above zero, easily flushed to 0.
    const float floats[] = {0.5f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity(),
                            NAN_WITH_PAYLOAD};
    // The s suffix keeps the characters after the zero byte; a plain literal would end there when
    // turned into a string.
    const std::string strings[] = {
        "", "plain", "zero\0inside"s, "ünïcødé ✓", "'); DROP TABLE settings; --", std::string(100000, 'x')};
    // Keys that would break a statement built from text.
    const std::string keyPrefixes[] = {"k", "it's", "\"quoted\"", "; DELETE FROM settings; --"};
    // Cycles through the four prefixes, so key("f", 5) takes prefix 1 and gives "it'sf5". The type
    // letter keeps the three loops from writing to the same key.
    auto key = [&](const std::string& type, std::size_t i) {
        return keyPrefixes[i % 4] + type + std::to_string(i);
    };

    for (std::size_t i = 0; i < std::size(ints); ++i) Store().SetInt(key("i", i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) Store().SetFloat(key("f", i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) Store().SetString(key("s", i), strings[i]);
    Store().SetInt("", 7);  // the empty key is a key like any other

    // Pass 0 reads from the store that wrote the values, then reopens it, so pass 1 reads what was
    // really persisted. A store that does not persist is simply read twice.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        // The default 42 is not among the written numbers, so a lost value cannot pass as a stored
        // one. The floats' 42.0f and the strings' "?" serve the same way.
        for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(Store().GetInt(key("i", i), 42), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            // Compared as bits, because NaN is unequal to itself and == would take -0.0f for 0.0f.
            EXPECT_EQ(FloatBits(Store().GetFloat(key("f", i), 42.0f)), FloatBits(floats[i])) << "float " << i;
        }
        for (std::size_t i = 0; i < std::size(strings); ++i)
            EXPECT_EQ(Store().GetString(key("s", i), "?"), strings[i]);
        EXPECT_EQ(Store().GetInt("", 0), 7);
        ReopenIfPersistent();
    }
}

TEST_P(SettingsStoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_EQ(Store().GetInt("HIGHSCORE", -3), -3);
    EXPECT_EQ(Store().GetFloat("HIGHSCORE", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("HIGHSCORE", "none"), "none");
    // Checked after the three reads, so a read that stored its default under the key would be
    // noticed.
    EXPECT_FALSE(Store().HasKey("HIGHSCORE"));
}

// The three values all mean five, so a store that converted between types would return 5 in place
// of the default.
TEST_P(SettingsStoreTest, ReadingAnotherTypeGivesTheDefault) {
    Store().SetInt("int", 5);
    Store().SetFloat("float", 5.0f);
    Store().SetString("string", "5");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        EXPECT_EQ(Store().GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Store().GetString("int", "d"), "d");
        EXPECT_EQ(Store().GetInt("float", -1), -1);
        EXPECT_EQ(Store().GetString("float", "d"), "d");
        EXPECT_EQ(Store().GetInt("string", -1), -1);
        EXPECT_EQ(Store().GetFloat("string", -1.0f), -1.0f);
        // HasKey does not ask for a type: the key counts as present even where a read of the wrong
        // type gives the default.
        EXPECT_TRUE(Store().HasKey("int") && Store().HasKey("float") && Store().HasKey("string"));
        ReopenIfPersistent();
    }
}

TEST_P(SettingsStoreTest, SettingAnotherTypeReplacesValueAndType) {
    Store().SetInt("OMBREL_COINS", 10);
    Store().SetInt("OMBREL_COINS", 11);
    Store().SetString("OMBREL_LEVEL", "3");
    Store().SetFloat("OMBREL_LEVEL", 4.0f);
    // Reopening before the first read makes a persistent store answer from what it kept on disk or
    // in page storage.
    ReopenIfPersistent();
    EXPECT_EQ(Store().GetInt("OMBREL_COINS", 0), 11);
    EXPECT_EQ(Store().GetFloat("OMBREL_LEVEL", 0.0f), 4.0f);
    EXPECT_EQ(Store().GetString("OMBREL_LEVEL", "old type gone"), "old type gone");
}

TEST_P(SettingsStoreTest, DeleteKeyRemovesThatKeyOnly) {
    Store().SetInt("a", 1);
    Store().SetString("b", "two");
    Store().DeleteKey("a");
    // Deleting a key that was never set has to pass quietly and leave the others alone.
    Store().DeleteKey("never set");
    ReopenIfPersistent();
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_EQ(Store().GetInt("a", -1), -1);
    EXPECT_EQ(Store().GetString("b", ""), "two");
}

TEST_P(SettingsStoreTest, DeleteAllRemovesEveryKeyAndTheStoreGoesOn) {
    Store().SetInt("a", 1);
    Store().SetFloat("b", 2.0f);
    Store().SetString("c", "3");
    Store().DeleteAll();
    EXPECT_FALSE(Store().HasKey("a") || Store().HasKey("b") || Store().HasKey("c"));
    // "a" is set again with another value, so the 9 read below cannot be the deleted 1 coming
    // back.
    Store().SetInt("a", 9);
    ReopenIfPersistent();
    EXPECT_EQ(Store().GetInt("a", 0), 9);
    EXPECT_FALSE(Store().HasKey("b") || Store().HasKey("c"));
}

// Every store of the build: the SQLite file only where the build has SQLite.
std::vector<StoreKind> EveryStoreKind() {
    std::vector<StoreKind> kinds{
        {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemorySettingsStore>(); },
         false}};
    // The web store, on the browser's storage where the build has one (under node: the page's
    // stand-in for it), else on a map; each test's folder names its own stored text.
    kinds.push_back({"Web",
                     [](const std::filesystem::path& folder) -> std::unique_ptr<SettingsStore> {
#if defined(__EMSCRIPTEN__)
                         return std::make_unique<WebSettingsStore>(BrowserStorage(), folder.string());
#else
                         // Static, so a folder's entry outlives the store built from it and a
                         // reopen reaches the same entry. The first open for a folder creates an
                         // empty one.
                         static std::map<std::string, MapPageStorage> storages;
                         return std::make_unique<WebSettingsStore>(
                             std::make_unique<MapPageStorage>(storages[folder.string()]));
#endif
                     },
                     true});
#if OMBREL_HAS_SQLITE
    kinds.push_back({"Sqlite",
                     [](const std::filesystem::path& folder) {
                         return std::make_unique<SqliteSettingsStore>(folder /
                                                                      SqliteSettingsStore::FILE_NAME);
                     },
                     true});
#endif
    return kinds;
}

// The name function gives readable test names ending in "/Memory" or "/Web" where gtest would
// otherwise use an index. gtest accepts only letters, digits and underscores here, and each name
// must be unique.
INSTANTIATE_TEST_SUITE_P(EveryStore, SettingsStoreTest, ::testing::ValuesIn(EveryStoreKind()),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::test
