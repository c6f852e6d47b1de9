// The SQLite store's own behaviour: unreadable files, unreachable paths, checkpoints, the data folder.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>
#include <ostream>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "TempFolder.h"
#include "platform/SetAside.h"
#include "platform/SqliteSettingsStore.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// Works on the file through plain SQLite, past the store's own checks, and creates the file if it
// is missing. An ASSERT leaves only this function, so a caller that depends on the result has to
// look at HasFatalFailure().
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the SQLite buffer is freed; error stays null when the statements succeed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed before rc is checked, so a failing statement does not leave the connection open for
    // the rest of the test.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string SeededGarbage(std::size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// A settings file written by the store itself, closed (so the journal is folded in).
void MakeStoreFile(const fs::path& file, int values) {
    SqliteSettingsStore store(file);
    // Gives the keys "key0", "key1" and so on. IsCompleteCopy counts rows by this prefix, so the
    // name matters beyond this function.
    for (int i = 0; i < values; ++i) store.SetString("key" + std::to_string(i), std::string(50, 'v'));
}

// One way for a settings file to be unusable. make has to leave a non-empty file at the given
// path, since the test compares the copy set aside with its bytes.
struct UnreadableFile {
    std::string name;
    std::function<void(const fs::path& file)> make;
    // Test lines show the case by its name, not by its bytes.
    friend void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableFile> {
protected:
    TempFolder folder_;
    // Built from folder_, which therefore has to be declared above it.
    fs::path file_ = folder_ / SqliteSettingsStore::FILE_NAME;
};

// Opens the bad file twice. The first open must move it aside and start an empty store; the second
// must find that new store in order, with no warning and no second copy aside.
TEST_P(UnreadableFileTest, IsKeptAsideUntouchedAndAFreshStoreWorks) {
    GetParam().make(file_);
    // A failed ASSERT inside make returns from make only, so without this line the test would go
    // on with a half-made file.
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(file_);
    ASSERT_FALSE(original.empty());

    // The first free number is 1, as the folder starts out empty.
    const fs::path aside = folder_ / "settings.db.corrupt-1";
    {
        SqliteSettingsStore store(file_);
        ASSERT_TRUE(store.OpenWarning().has_value());
        EXPECT_NE(store.OpenWarning()->find(aside.string()), std::string::npos) << *store.OpenWarning();
        store.SetInt("OMBREL_COINS", 12);
    }
    // Read after the inner scope has closed the store, so anything done to the copy on closing
    // would show up too.
    EXPECT_EQ(ReadBytes(aside), original);

    SqliteSettingsStore reopened(file_);
    // The streamed text is evaluated only when the expectation fails, that is, when there is a
    // warning to dereference.
    EXPECT_FALSE(reopened.OpenWarning().has_value()) << *reopened.OpenWarning();
    EXPECT_EQ(reopened.GetInt("OMBREL_COINS", 0), 12);
    EXPECT_FALSE(fs::exists(folder_ / "settings.db.corrupt-2"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableFile{"GarbageBytes", [](const fs::path& f) { WriteBytes(f, SeededGarbage(10000)); }},
        UnreadableFile{"TextFile", [](const fs::path& f) { WriteBytes(f, "coins=12\nlevel=3\n"); }},
        UnreadableFile{"AnotherProgramsDatabase",
                       [](const fs::path& f) {
                           // A perfectly sound SQLite database, but with none of the store's
                           // tables. It must be kept, not have the settings added to it.
                           RunSql(f,
                                  "CREATE TABLE scores (name TEXT, points INTEGER); "
                                  "INSERT INTO scores VALUES ('a', 1);");
                       }},
        UnreadableFile{"OurMarkWithAnotherTable",
                       [](const fs::path& f) {
                           // The header values alone must not be enough. This table has two
                           // columns, while the rows inserted elsewhere in these tests have three:
                           // key, kind and value.
                           RunSql(f,
                                  "PRAGMA application_id = 1330463314; PRAGMA user_version = 1; "
                                  "CREATE TABLE settings (key TEXT, value TEXT);");
                       }},
        UnreadableFile{"UnknownLayoutVersion",
                       [](const fs::path& f) {
                           // A sound store file in which just the version number differs. Its rows
                           // could be read, but under an unknown layout their meaning is not
                           // certain.
                           MakeStoreFile(f, 1);
                           RunSql(f, "PRAGMA user_version = 2;");
                       }},
        UnreadableFile{"RowOfUnknownKind",
                       [](const fs::path& f) {
                           MakeStoreFile(f, 1);
                           RunSql(f,
                                  "PRAGMA ignore_check_constraints = 1; "
                                  "INSERT INTO settings VALUES ('bad', 7, 1);");
                       }},
        UnreadableFile{"DamagedPage",
                       [](const fs::path& f) {
                           // 400 rows of 50 characters make the file large enough for the damage
                           // to fall among its data.
                           MakeStoreFile(f, 400);
                           std::string bytes = ReadBytes(f);
                           ASSERT_GT(bytes.size(), 3u * 4096u);
                           // The first 4096 bytes, with the SQLite header, stay as they were, so
                           // the file still looks like a database. The damage begins only behind
                           // them, and the size check above makes sure that more pages follow.
                           bytes.replace(4096, 4096, std::string(4096, '\xff'));
                           WriteBytes(f, bytes);
                       }}),
    [](const ::testing::TestParamInfo<UnreadableFile>& info) { return info.param.name; });

// One row that is not valid costs that row only: the file goes aside whole, and every row that is still
// good starts the fresh store; the warning names the keys that were dropped.
TEST(SqliteSettingsStoreTest, AnInvalidRowIsDroppedAndTheOtherRowsAreCarriedOver) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    {
        SqliteSettingsStore store(file);
        store.SetInt("OMBREL_COINS", 1234);
        store.SetInt("OMBREL_DIAMONDS", 56);
        store.SetInt("OMBREL_LEVEL", 3);
        store.SetFloat("OMBREL_SHIELDSECOND", 2.5f);
        store.SetString("OMBREL_CURRENT_CHARACTER", "Fox");
    }
    // Two kinds of bad row: a kind of 7, and a kind of 0 whose value is text where a number
    // belongs. The store must be closed by now, as the rows are written through a second
    // connection.
    RunSql(file,
           "PRAGMA ignore_check_constraints = 1; INSERT INTO settings VALUES ('OMBREL_KEYS', 7, 1); "
           "INSERT INTO settings VALUES ('HIGHSCORE', 0, 'lots');");
    {
        SqliteSettingsStore store(file);
        ASSERT_TRUE(store.OpenWarning().has_value());
        const std::string& warning = *store.OpenWarning();
        EXPECT_NE(warning.find("settings.db.corrupt-1"), std::string::npos) << warning;
        // The keys are listed in sorted order, not in the order of insertion: 'OMBREL_KEYS' went
        // in first but comes second.
        EXPECT_NE(warning.find("dropped: 'HIGHSCORE', 'OMBREL_KEYS'"), std::string::npos) << warning;
        EXPECT_EQ(store.GetInt("OMBREL_COINS", 0), 1234);
        EXPECT_EQ(store.GetInt("OMBREL_DIAMONDS", 0), 56);
        EXPECT_EQ(store.GetInt("OMBREL_LEVEL", 1), 3);
        EXPECT_EQ(store.GetFloat("OMBREL_SHIELDSECOND", 0), 2.5f);
        EXPECT_EQ(store.GetString("OMBREL_CURRENT_CHARACTER", ""), "Fox");
        EXPECT_FALSE(store.HasKey("OMBREL_KEYS"));
        EXPECT_FALSE(store.HasKey("HIGHSCORE"));
    }
    // The carried rows are in the new file itself, and the damaged one is kept as it was.
    SqliteSettingsStore reopened(file);
    // No warning this time shows that the dropped rows did not travel into the new file along with
    // the good ones.
    EXPECT_FALSE(reopened.OpenWarning().has_value());
    EXPECT_EQ(reopened.GetInt("OMBREL_COINS", 0), 1234);
    EXPECT_TRUE(fs::exists(folder / "settings.db.corrupt-1"));
    EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt-2"));
}

TEST(SqliteSettingsStoreTest, ReopenKeepsValuesAndDeletions) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    {
        SqliteSettingsStore store(file);
        EXPECT_FALSE(store.OpenWarning().has_value());
        store.SetInt("OMBREL_DIAMONDS", 5);
        store.SetString("OMBREL_NEXT_DAILY_REWARD_TIME", "638000000000000000");
        store.SetInt("gone", 1);
        // Set and deleted within one session, so the reopened store must apply both changes in
        // order.
        store.DeleteKey("gone");
    }
    SqliteSettingsStore store(file);
    EXPECT_EQ(store.GetInt("OMBREL_DIAMONDS", 0), 5);
    EXPECT_EQ(store.GetString("OMBREL_NEXT_DAILY_REWARD_TIME", ""), "638000000000000000");
    EXPECT_FALSE(store.HasKey("gone"));
}

// A number counts as taken when either the copy or its journal exists: 1 is taken by a file, 2 by
// a "-wal" alone, so the new copy gets 3. Under number 2, SQLite would pair the bad file with a
// journal that is not its own.
TEST(SqliteSettingsStoreTest, AsideCopiesAlreadyThereAreNeverReplaced) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    WriteBytes(folder / "settings.db.corrupt-1", "first bad file");
    WriteBytes(folder / "settings.db.corrupt-2-wal", "journal of the second");
    WriteBytes(file, "third bad file");

    SqliteSettingsStore store(file);
    ASSERT_TRUE(store.OpenWarning().has_value());
    EXPECT_EQ(ReadBytes(folder / "settings.db.corrupt-1"), "first bad file");
    EXPECT_EQ(ReadBytes(folder / "settings.db.corrupt-2-wal"), "journal of the second");
    EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt-2"));
    EXPECT_EQ(ReadBytes(folder / "settings.db.corrupt-3"), "third bad file");
}

// SQLite itself treats a file of zero bytes as a new, empty database, so there is nothing to set
// aside and nothing to warn about.
TEST(SqliteSettingsStoreTest, EmptyFileIsTakenAsANewStore) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    WriteBytes(file, "");
    {
        SqliteSettingsStore store(file);
        EXPECT_FALSE(store.OpenWarning().has_value());
        store.SetInt("OMBREL_KEYS", 2);
    }
    EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt-1"));
    // The temporary store lives until the end of the statement, long enough for GetInt to answer.
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("OMBREL_KEYS", 0), 2);
}

TEST(SqliteSettingsStoreTest, CreatesMissingFolders) {
    TempFolder folder;
    const fs::path file = folder.Path() / "a" / "b" / SqliteSettingsStore::FILE_NAME;
    // The temporary store is destroyed at the semicolon, so the next line opens a file that has
    // already been closed.
    SqliteSettingsStore(file).SetInt("x", 1);
    EXPECT_EQ(SqliteSettingsStore(file).GetInt("x", 0), 1);
}

// The message of what opening file throws; nullopt when it does not throw.
std::optional<std::string> OpenFailure(const fs::path& file) {
    try {
        // Opening is the whole attempt; the store is closed at once if it succeeds. An exception
        // of a type other than runtime_error leaves this function and fails the test.
        SqliteSettingsStore store(file);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::nullopt;
}

// Two obstacles: a regular file in the middle of the path, so the folder "data" cannot be created,
// and a folder standing where the database file belongs. The first message must name the folder,
// the second the file path.
TEST(SqliteSettingsStoreTest, UnreachablePathThrowsNamingIt) {
    TempFolder folder;
    WriteBytes(folder / "blocker", "a file where a folder should be");
    fs::create_directory(folder / "settings.db");
    struct Case {
        fs::path file;
        fs::path named;  // what the message must name
    };
    const Case cases[] = {
        {folder.Path() / "blocker" / "data" / SqliteSettingsStore::FILE_NAME,
         folder.Path() / "blocker" / "data"},
        {folder / "settings.db", folder / "settings.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::optional<std::string> failure = OpenFailure(c.file);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(c.named.string()), std::string::npos) << *failure;
    }
    // A path that cannot be used is not a damaged file: neither obstacle may be moved aside,
    // changed or removed.
    EXPECT_EQ(ReadBytes(folder / "blocker"), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(folder / "settings.db"));
}

// Opens a copy of the database file alone, without its journal: what a checkpoint has put there.
int32_t ValueInDatabaseFileAlone(const fs::path& file, const std::string& key) {
    TempFolder copyFolder;
    const fs::path copy = copyFolder / SqliteSettingsStore::FILE_NAME;
    // Only the database file is copied. Commits that are still in the "-wal" beside the original
    // are therefore missing from the copy, and opening the copy cannot disturb the store under
    // test.
    fs::copy_file(file, copy);
    // -1 means the key is not in the file, so callers must store other values than that.
    return SqliteSettingsStore(copy).GetInt(key, -1);
}

TEST(SqliteSettingsStoreTest, CheckpointPutsTheJournalIntoTheDatabaseFile) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    SqliteSettingsStore store(file);
    store.SetInt("OMBREL_LEVEL", 7);
    // The write is committed but so far sits in the journal alone. This also proves that the
    // helper can tell the two states apart.
    EXPECT_EQ(ValueInDatabaseFileAlone(file, "OMBREL_LEVEL"), -1) << "no checkpoint was asked for yet";

    EXPECT_TRUE(store.Checkpoint());
    EXPECT_EQ(ValueInDatabaseFileAlone(file, "OMBREL_LEVEL"), 7);
}

TEST(SqliteSettingsStoreTest, GrowingJournalIsCheckpointedInTheBackground) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    SqliteSettingsStore store(file);
    // Each SetInt is a commit of its own and adds at least one page to the journal, so the loop
    // passes the threshold with a few writes to spare.
    for (int i = 1; i <= SqliteSettingsStore::CHECKPOINT_AFTER_PAGES + 10; ++i) store.SetInt("counter", i);

    // While writes go on a checkpoint may stop short, so the file alone need not be whole yet.
    const CheckpointReport report = store.WaitForBackgroundCheckpoints();
    // How many checkpoints ran depends on the timing of the threads, so only a lower bound can be
    // expected.
    EXPECT_GE(report.runs, 1u);
    EXPECT_GT(report.copiedFrames, 0);
    EXPECT_EQ(store.GetInt("counter", 0), SqliteSettingsStore::CHECKPOINT_AFTER_PAGES + 10);
}

TEST(SqliteSettingsStoreTest, SaveAsksTheBackgroundThreadForACheckpoint) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    SqliteSettingsStore store(file);
    store.SetInt("HIGHSCORE", 120);
    // One small write stays below the threshold and starts nothing. The single run counted further
    // down therefore comes from Save().
    EXPECT_EQ(store.WaitForBackgroundCheckpoints().runs, 0u);
    store.Save();
    const CheckpointReport report = store.WaitForBackgroundCheckpoints();
    EXPECT_EQ(report.runs, 1u);
    // Equal counts mean that the whole journal was copied, which is what allows the file to be
    // read alone on the next line.
    EXPECT_EQ(report.copiedFrames, report.journalFrames);
    EXPECT_EQ(ValueInDatabaseFileAlone(file, "HIGHSCORE"), 120);
}

// SQLite reuses the journal from its beginning only when all frames are copied and no reader still
// needs them. The test fills it with 50 writes, checkpoints it whole, then checks that one more
// write gives a short journal.
TEST(SqliteSettingsStoreTest, JournalStartsOverOnceCheckpointedWhole) {
    TempFolder folder;
    SqliteSettingsStore store(folder / SqliteSettingsStore::FILE_NAME);
    for (int i = 1; i <= 50; ++i) store.SetInt("OMBREL_COINS", i);
    store.Save();
    ASSERT_GE(store.WaitForBackgroundCheckpoints().journalFrames, 50);

    // Nothing may keep holding the old journal (a statement left open would): the next write
    // begins a new one instead of growing it.
    store.SetInt("OMBREL_COINS", 51);
    store.Save();
    const CheckpointReport report = store.WaitForBackgroundCheckpoints();
    // runs counts from the opening of the store, so the second Save brings it to 2.
    EXPECT_EQ(report.runs, 2u);
    // A journal that had gone on growing would hold at least 51 frames here; one that started over
    // holds just the pages of the last write.
    EXPECT_LT(report.journalFrames, 5);
    EXPECT_EQ(report.copiedFrames, report.journalFrames);
}

// Sets (or unsets) an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable, while "" sets it to empty text; the data folder tests need
    // both.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old text is copied, because the pointer from getenv may no longer be valid after the
        // setenv below.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left behind empty.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly while another scope has it set.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// XDG_DATA_HOME is used when it holds an absolute path. Unset, empty or relative, it is passed
// over for .local/share under HOME. The folder is also created, not just named.
TEST(SqliteSettingsStoreTest, DefaultDataDirFollowsXdgThenHome) {
    TempFolder folder;
    const std::string xdg = (folder / "xdg").string();
    const std::string home = (folder / "home").string();
    // Points HOME into the temporary folder, so the fallback does not create anything in the real
    // home.
    ScopedEnv homeEnv("HOME", home.c_str());
    {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg.c_str());
        EXPECT_EQ(SqliteSettingsStore::DefaultDataDir("ombrel"), folder / "xdg" / "ombrel");
        EXPECT_TRUE(fs::is_directory(folder / "xdg" / "ombrel"));
    }
    // The cast gives all three elements the type const char*; with a bare nullptr the list would
    // have no common type to deduce.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdgValue);
        EXPECT_EQ(SqliteSettingsStore::DefaultDataDir("ombrel"),
                  folder.Path() / "home" / ".local" / "share" / "ombrel");
    }
    EXPECT_TRUE(fs::is_directory(folder.Path() / "home" / ".local" / "share" / "ombrel"));
}

// Each name would end up in the base folder itself, outside it or more than one level down. "/abs"
// is the least obvious: joining an absolute path to a base drops the base altogether.
TEST(SqliteSettingsStoreTest, DefaultDataDirRefusesNamesThatAreNotOneFolder) {
    TempFolder folder;
    ScopedEnv xdgEnv("XDG_DATA_HOME", folder.Path().c_str());
    for (const char* name : {"", ".", "..", "../elsewhere", "a/b", "/abs"}) {
        EXPECT_THROW(SqliteSettingsStore::DefaultDataDir(name), std::invalid_argument) << name;
    }
    // The names are refused before anything is created; the base is this folder, so a stray entry
    // would be seen here.
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST(SqliteSettingsStoreTest, DefaultDataDirThatCannotBeCreatedThrowsNamingIt) {
    TempFolder folder;
    WriteBytes(folder / "xdg", "a file where a folder should be");
    // The temporary path dies at the end of this statement, which is fine because setenv makes its
    // own copy of the value.
    ScopedEnv xdgEnv("XDG_DATA_HOME", (folder / "xdg").c_str());
    try {
        SqliteSettingsStore::DefaultDataDir("ombrel");
        // Without this line the test would pass silently if nothing were thrown.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((folder / "xdg" / "ombrel").string()), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace platform::test

namespace platform::test {
namespace {

// A file-size limit of the process plays a full disk: every write to a file fails while it holds.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of stopping the process
        rlimit none = old_;
        // Only the soft limit goes down. The hard limit keeps its value, since a process without
        // privileges could not raise it again in Free().
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    // Calling Free() earlier does no harm: the same old limits are just set once more.
    ~FullDisk() { Free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    // The disk has room again.
    void Free() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

// Follows changes that cannot be written: they are held in memory, reads see them, and
// SaveProblem() reports them until a Save() gets them all to disk.
TEST(SqliteSettingsStoreTest, AFullDiskKeepsChangesInMemoryUntilASaveFindsRoom) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    SqliteSettingsStore store(file);
    // Both are committed while there is room. The 4 in particular is on disk, so the later
    // deletion has to reach the disk too or the key would come back.
    store.SetInt("OMBREL_COINS", 10);
    store.SetInt("OMBREL_KEYS", 4);
    EXPECT_TRUE(store.SaveProblem().empty());
    {
        FullDisk full;
        store.SetInt("OMBREL_COINS", 11);  // no exception: the game goes on
        store.SetString("OMBREL_CURRENT_CHARACTER", "Fox");
        store.DeleteKey("OMBREL_KEYS");
        // The problem still names the first change that failed, although two more changes have
        // been held since.
        EXPECT_NE(store.SaveProblem().find("cannot store 'OMBREL_COINS'"), std::string::npos)
            << store.SaveProblem();
        EXPECT_EQ(store.GetInt("OMBREL_COINS", 0), 11);
        EXPECT_FALSE(store.HasKey("OMBREL_KEYS"));
        store.Save();  // still no room: still held
        EXPECT_FALSE(store.SaveProblem().empty());
        // A second held change to the same key: 11 and 12 must be written in that order, or the
        // older value would win.
        store.SetInt("OMBREL_COINS", 12);
        // Room has to return before Save(), which is the call that tries the held changes again.
        full.Free();
        store.Save();
    }
    EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
    // What a later start finds: every change, in order, and what was committed before.
    TempFolder copyFolder;
    const fs::path copy = copyFolder / SqliteSettingsStore::FILE_NAME;
    // The copy below takes the database file without its journal, so everything must be in that
    // file first.
    ASSERT_TRUE(store.Checkpoint());
    fs::copy_file(file, copy);
    SqliteSettingsStore later(copy);
    EXPECT_EQ(later.GetInt("OMBREL_COINS", 0), 12);
    EXPECT_EQ(later.GetString("OMBREL_CURRENT_CHARACTER", ""), "Fox");
    EXPECT_FALSE(later.HasKey("OMBREL_KEYS"));
}

TEST(SqliteSettingsStoreTest, AReadOnlyFileKeepsTheGamePlayingWithItsValues) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    { SqliteSettingsStore(file).SetInt("OMBREL_COINS", 1234); }
    // Root ignores file modes, so there the file stays writable.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop root from writing";
    // Opening must not throw or set the file aside: it is sound and merely cannot be written.
    SqliteSettingsStore store(file);
    store.SetInt("OMBREL_COINS", 1235);
    EXPECT_EQ(store.GetInt("OMBREL_COINS", 0), 1235);
    // The new value is held in memory only, and the player can be told so.
    EXPECT_FALSE(store.SaveProblem().empty());
}

// A damaged file with commits still in its journal: the rows of the database file and, in the journal
// only, a bad row and the keys "late0".."late4".
void MakeDamagedFileWithJournal(const fs::path& file) {
    // Three rows, "key0" to "key2", go into the database file itself, because the store is closed
    // again before the journal is filled.
    MakeStoreFile(file, 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally copies the journal into the database and deletes it.
    // This switch leaves the "-wal" on disk, as after a crash.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The kind of 7 is what makes the store reject the file. No transaction is opened around the
    // statements, so each INSERT is a commit of its own.
    std::string sql = "PRAGMA ignore_check_constraints = 1; INSERT INTO settings VALUES ('bad', 7, 1);";
    for (int i = 0; i < 5; ++i)
        sql += "INSERT INTO settings VALUES ('late" + std::to_string(i) + "', 0, " + std::to_string(i) + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Without the journal the tests below would pass without testing anything, so its presence is
    // checked.
    ASSERT_TRUE(fs::exists(file.string() + "-wal"));
}

// True when aside, opened with whatever journal lies beside it, holds every commit of the damaged file.
bool IsCompleteCopy(const fs::path& aside) {
    TempFolder copyFolder;
    const fs::path copy = copyFolder / "copy.db";
    // Works on a copy, as opening a database with a journal can change both files.
    fs::copy_file(aside, copy);
    // SQLite finds a journal by name, so it has to be renamed along with its database or its rows
    // would be ignored.
    if (fs::exists(aside.string() + "-wal")) fs::copy_file(aside.string() + "-wal", copy.string() + "-wal");
    sqlite3* db = nullptr;
    if (sqlite3_open(copy.c_str(), &db) != SQLITE_OK) return false;
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM settings WHERE key LIKE 'late%' OR key LIKE 'key%'", -1,
                       &count, nullptr);
    // 8 is 3 "key" rows from the database file and 5 "late" rows from the journal; a copy parted
    // from its journal gives at most 3. If the statement could not be prepared, count is null and
    // the answer is false.
    const bool whole = count && sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == 8;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return whole;
}

// A type of its own, so that the catch below takes the simulated stop and lets a real error
// through.
struct Stop {};

// A stop (kill, crash) after any step of setting the file aside, then a new start: a complete copy
// of the damaged file exists, and the store opens.
TEST(SqliteSettingsStoreTest, SettingAsideSurvivesAStopAfterEveryStep) {
    // One round for each step after which the process might die, each in a new folder. A round
    // whose stop is never reached fails, so the work must consist of at least three steps.
    for (int stopAfter = 1; stopAfter <= 3; ++stopAfter) {
        SCOPED_TRACE("stop after step " + std::to_string(stopAfter));
        TempFolder folder;
        const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
        MakeDamagedFileWithJournal(file);
        if (HasFatalFailure()) return;
        int steps = 0;
        try {
            // Throwing from the callback leaves the files just as the finished steps left them,
            // with nothing tidied up by later ones.
            SetAsideWithJournals(file, [&] {
                if (++steps == stopAfter) throw Stop{};
            });
            ADD_FAILURE() << "finished before the stop";
        } catch (const Stop&) {
        }
        SqliteSettingsStore restarted(file);
        bool complete = false;
        // Two numbers are tried, because the restarted store may find the damaged file still in
        // place and set it aside again under the next number. One complete copy is enough.
        for (int n = 1; n <= 2; ++n) {
            const fs::path aside = folder / ("settings.db.corrupt-" + std::to_string(n));
            complete = complete || (fs::exists(aside) && IsCompleteCopy(aside));
        }
        EXPECT_TRUE(complete);
        // The restarted store must also be able to write, not just open.
        restarted.SetInt("OMBREL_COINS", 1);
        EXPECT_TRUE(restarted.SaveProblem().empty());
    }
}

// A burst of writes far faster than checkpoints end does not grow the journal without bound.
TEST(SqliteSettingsStoreTest, TheJournalStaysBoundedUnderABurstOfWrites) {
    TempFolder folder;
    const fs::path file = folder / SqliteSettingsStore::FILE_NAME;
    SqliteSettingsStore store(file);
    const fs::path wal = file.string() + "-wal";
    // A journal frame is a page and its 24-byte header; the bound leaves room for the writes that
    // come while a checkpoint is asked for.
    const std::uintmax_t bound = (SqliteSettingsStore::MAX_JOURNAL_PAGES + 64) * (1024 + 24) + 32;
    std::uintmax_t largest = 0;
    // Six times the permitted number of pages, so a journal that is never started over would go
    // far past the bound. The bound itself allows 64 frames of slack, 64 * 1048 = 67072 bytes, and
    // 32 bytes for the journal's header.
    for (int i = 0; i < 6 * SqliteSettingsStore::MAX_JOURNAL_PAGES; ++i) {
        store.SetInt("counter", i);
        // The first sample is taken at i = 0, after one write, so the journal file already exists;
        // file_size throws on a missing file.
        if (i % 50 == 0) largest = std::max(largest, fs::file_size(wal));
    }
    EXPECT_LE(largest, bound);
    // Holding the journal down must not cost a write: the last i has to be there.
    EXPECT_EQ(store.GetInt("counter", 0), 6 * SqliteSettingsStore::MAX_JOURNAL_PAGES - 1);
}

}  // namespace
}  // namespace platform::test
