#pragma once
// The settings store of the desktop: one SQLite database file in WAL mode.
//
// Every Set and Delete is one committed transaction before it returns, so a crash or a kill loses
// nothing already written (synchronous=NORMAL: a power cut may lose the last few). Reads come from a
// copy in memory loaded at open, so reading every frame costs a hash look-up. The journal is copied
// back into the database on a background thread (see WalCheckpointer), never by the writing call.
//
// A file that is not a readable settings database is renamed aside with its journal (settings.db.corrupt-N,
// a free N), never overwritten or deleted; the store starts with the rows that were still good (none
// when the file was not readable at all) and says so once through OpenWarning().
//
// A file that opens but cannot be written (read-only, a full disk) keeps the game playing: a change
// that cannot be committed stays in memory, SaveProblem() says why, and every Save() tries again to
// write what is held, in one transaction, until it goes in.
// One store per file at a time: the copy in memory assumes nobody else writes the file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SettingsMap.h"
#include "platform/SettingsStore.h"
#include "platform/SqliteHandle.h"
#include "platform/WalCheckpointer.h"

namespace platform {

class SqliteSettingsStore : public SettingsStore {
public:
    // The file name the game uses inside its data folder.
    static constexpr const char* FILE_NAME = "settings.db";
    // Journal pages after which a commit asks the background thread for a checkpoint, and again
    // after as many more while writes keep the journal from starting over.
    static constexpr int CHECKPOINT_AFTER_PAGES = 1000;
    // Journal pages past which a write waits for the background thread to restart the journal: a burst
    // of writes faster than checkpoints end would otherwise grow it without bound.
    static constexpr int MAX_JOURNAL_PAGES = 4 * CHECKPOINT_AFTER_PAGES;

    // Opens the database at file, creating it and its folders when absent; throws std::runtime_error
    // naming the path when the folder or the file cannot be created, opened or written.
    explicit SqliteSettingsStore(const std::filesystem::path& file);
    // Stops the background thread, then closes the database (which folds the journal in).
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // The game's data folder: $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>; created when
    // absent. Throws std::invalid_argument for a name that is not one plain folder name, and
    // std::runtime_error naming the path when the folder cannot be created.
    static std::filesystem::path DefaultDataDir(std::string_view appName);

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    // The setters and deleters commit before they return; a commit that fails keeps the change in
    // memory (Get returns it) for a later Save() and sets SaveProblem().
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes the changes held in memory, if any (on the calling thread: one transaction), then asks
    // the background thread to fold the journal into the database.
    void Save() override;
    // Why the last changes are held in memory (naming the file, the key and SQLite's reason); empty
    // once everything is committed.
    std::string_view SaveProblem() const override { return saveProblem_; }

    // Folds the journal into the database on the calling thread, for quiet moments (pause, quit);
    // waits for a background fold in progress. True when the whole journal went in.
    bool Checkpoint();
    // Why the file found at open was set aside and where it went; empty when the file was fine.
    const std::optional<std::string>& OpenWarning() const { return openWarning_; }
    // The database file.
    const std::filesystem::path& File() const { return file_; }
    // Blocks until the background thread has served every request so far; tells what it did.
    CheckpointReport WaitForBackgroundCheckpoints();

private:
    // Opens file_ and loads it; gives the reason when its content is not a readable settings database.
    std::optional<std::string> TryOpen();
    // Reads the schema marks of an open file; gives the reason when the file is not ours.
    std::optional<std::string> CheckOrCreateSchema();
    // Fills values_ from the table; gives the reason when a row is not valid.
    std::optional<std::string> LoadValues();
    void Configure();
    void Configure(sqlite3* db);
    // After a failed write on a connection opened read-only: opens the file again if it can now be
    // written, keeping everything as it was when it cannot. True when the store has a new connection.
    bool ReopenIfWritableAgain();
    void PrepareStatements();
    // Writes the rows kept from a file set aside into the fresh one, in one transaction.
    void CarryOver(const SettingsMap& salvaged);
    // Commits value under key (or holds it when it cannot be), then updates the copy in memory.
    void Write(const std::string& key, const SettingValue& value);
    // Binds key, the kind and the value to the upsert statement.
    static void BindChange(sqlite3_stmt* upsert, const std::string& key, const SettingValue& value);
    // Steps a bound change to its end; false (and SaveProblem set) when it could not be committed.
    bool Commit(sqlite3_stmt* statement, const char* doing, const std::string& key);
    // Writes everything held in memory in one transaction; true when nothing is held any more.
    bool WritePending();
    bool HasPending() const { return pendingDeleteAll_ || !pending_.empty(); }
    // After a write: past MAX_JOURNAL_PAGES, waits for the background thread to restart the journal.
    void BoundJournal();
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    std::optional<std::string> openWarning_;
    std::vector<std::string> droppedKeys_;  // keys of rows that were not valid at open
    SettingsMap values_;                    // the table's committed content with the held changes applied
    // Changes held in memory because they could not be committed: every key first removed when
    // pendingDeleteAll_, then each key set (or removed, for no value), in this order.
    std::map<std::string, std::optional<SettingValue>> pending_;
    bool pendingDeleteAll_ = false;
    std::string saveProblem_;
    int nextCheckpointAt_ = CHECKPOINT_AFTER_PAGES;  // journal pages that ask for the next checkpoint
    int lastJournalPages_ = 0;
    sqlite::Connection db_;
    sqlite::Statement upsert_;
    sqlite::Statement deleteOne_;
    sqlite::Statement deleteAll_;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // last: stops before the connection closes
};

}  // namespace platform
