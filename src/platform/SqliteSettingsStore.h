#pragma once
// The settings store of the desktop: one SQLite database file in WAL mode.
//
// Every Set and Delete is one committed transaction before it returns, so a crash or a kill loses
// nothing already written (synchronous=NORMAL: a power cut may lose the last few). Reads come from a
// copy in memory loaded at open, so reading every frame costs a hash look-up. The journal is copied
// back into the database on a background thread (see WalCheckpointer), never by the writing call.
//
// A file that is not a readable settings database is renamed aside (settings.db.corrupt-N, a free
// N), never overwritten or deleted; the store starts fresh and says so once through OpenWarning().
// One store per file at a time: the copy in memory assumes nobody else writes the file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // The setters and deleters commit before they return; a failed commit throws std::runtime_error
    // naming the file and leaves the stored value (and what Get returns) unchanged.
    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Asks the background thread to fold the journal into the database; returns at once.
    void Save() override;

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
    void PrepareStatements();
    // Renames file_ (and its journal files) to a free ".corrupt-N" name; gives the new name.
    std::filesystem::path SetAside() const;
    // Commits value under key, then updates the copy in memory.
    void Write(const std::string& key, const SettingValue& value);
    // Steps a prepared change to its end (one committed transaction); throws naming the file and key.
    void Commit(sqlite3_stmt* statement, const char* doing, const std::string& key);
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    std::optional<std::string> openWarning_;
    SettingsMap values_;                             // always equal to the table's committed content
    int nextCheckpointAt_ = CHECKPOINT_AFTER_PAGES;  // journal pages that ask for the next checkpoint
    int lastJournalPages_ = 0;
    sqlite::Connection db_;
    sqlite::Statement upsert_;
    sqlite::Statement deleteOne_;
    sqlite::Statement deleteAll_;
    std::unique_ptr<WalCheckpointer> checkpointer_;  // last: stops before the connection closes
};

}  // namespace platform
