// Opening the settings database: checking that the file is ours, setting an unreadable one aside,
// creating the schema, loading the values, and finding the data folder.
#include "platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/SetAside.h"
#include "platform/SideFiles.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Marks the file as this game's settings database ("OMBR").
constexpr int64_t APPLICATION_ID = 0x4F4D4252;
constexpr int64_t SCHEMA_VERSION = 1;
// The kind column is the index of SettingValue: 0 integer, 1 float (its 32-bit pattern), 2 string.
constexpr const char* SCHEMA =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL, "
    "CHECK ((kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) "
    "OR (kind = 1 AND typeof(value) = 'integer' AND value BETWEEN 0 AND 4294967295) "
    "OR (kind = 2 AND typeof(value) = 'text'))) WITHOUT ROWID";
// Bound parameters only: keys and values never become part of the SQL text.
constexpr const char* UPSERT =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// The keys a warning names at most, and how much of each: a damaged file may hold any number of any size.
constexpr std::size_t MAX_NAMED_KEYS = 10;
constexpr std::size_t MAX_KEY_TEXT = 60;

// " (dropped: 'a', 'b')" for the keys whose rows could not be kept.
std::string DroppedText(const std::vector<std::string>& dropped) {
    std::string text;
    for (std::size_t i = 0; i < dropped.size() && i < MAX_NAMED_KEYS; ++i) {
        const std::string& key = dropped[i];
        text += (text.empty() ? "'" : ", '") + key.substr(0, MAX_KEY_TEXT) +
                (key.size() > MAX_KEY_TEXT ? "...'" : "'");
    }
    if (dropped.size() > MAX_NAMED_KEYS)
        text += " and " + std::to_string(dropped.size() - MAX_NAMED_KEYS) + " more";
    return text.empty() ? text : " (dropped: " + text + ")";
}

// How long a write waits for another program holding the file (none should, normally).
constexpr int BUSY_TIMEOUT_MS = 250;
constexpr int PAGE_SIZE = 1024;
// After a burst of writes the journal file shrinks back to this size when it starts over.
constexpr int64_t JOURNAL_SIZE_LIMIT = 1024 * 1024;
void EnsureFolder(const fs::path& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        throw std::runtime_error("cannot create the folder '" + dir.string() +
                                 "': " + (ec ? ec.message() : "a file of that name is in the way"));
    }
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const fs::path& file) : file_(file) {
    try {
        EnsureFolder(file_.parent_path());
        RemoveOrphanJournals(file_);
        if (std::optional<std::string> reason = TryOpen()) {
            // Rows that are still good outlive the ones that are not: they go into the fresh store.
            SettingsMap salvaged = std::move(values_);
            std::vector<std::string> dropped = std::move(droppedKeys_);
            db_.reset();
            const fs::path aside = SetAsideWithJournals(file_);
            if (std::optional<std::string> again = TryOpen()) {
                throw std::runtime_error("settings file '" + file_.string() +
                                         "': cannot start afresh: " + *again);
            }
            openWarning_ =
                "The settings file '" + file_.string() + "' could not be read (" + *reason +
                "); it was kept as '" + aside.string() + "' and the game starts with " +
                (salvaged.Size() == 0 ? std::string("fresh settings.")
                                      : "the " + std::to_string(salvaged.Size()) +
                                            " values that were still good" + DroppedText(dropped) + ".");
            CarryOver(salvaged);
        }
        PrepareStatements();
        checkpointer_ = std::make_unique<WalCheckpointer>(file_);
        // Replaces SQLite's own checkpoint after commit, which would stall the writer.
        sqlite3_wal_hook(db_.get(), &OnCommit, this);
    } catch (const sqlite::SqliteError& e) {
        throw std::runtime_error("settings file '" + file_.string() + "': " + e.what());
    }
}

void SqliteSettingsStore::CarryOver(const SettingsMap& salvaged) {
    if (salvaged.Size() == 0) return;
    sqlite3* db = db_.get();
    sqlite::Statement upsert = sqlite::Prepare(db, UPSERT);
    sqlite::Exec(db, "BEGIN IMMEDIATE");
    try {
        salvaged.ForEach([&](const std::string& key, const SettingValue& value) {
            BindChange(upsert.get(), key, value);
            const int rc = sqlite3_step(upsert.get());
            sqlite3_reset(upsert.get());
            sqlite3_clear_bindings(upsert.get());
            if (rc != SQLITE_DONE) sqlite::Fail(db, "cannot carry '" + key + "' over");
        });
        sqlite::Exec(db, "COMMIT");
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    values_ = salvaged;
}

std::optional<std::string> SqliteSettingsStore::TryOpen() {
    values_.Clear();
    droppedKeys_.clear();
    db_ = sqlite::Open(file_);
    // Looking at a file must not change it: it may be another program's and go aside as it is.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        // A damaged file is still read as far as it goes: the rows that come back valid are kept.
        const std::string check = sqlite::QueryText(db_.get(), "PRAGMA quick_check");
        if (std::optional<std::string> reason = CheckOrCreateSchema()) return reason;
        if (check != "ok") {
            try {
                LoadValues();
            } catch (const sqlite::SqliteError& e) {
                if (!e.IsUnreadableContent()) throw;
            }
            return "the database is damaged: " + check;
        }
        if (std::optional<std::string> reason = LoadValues()) return reason;
    } catch (const sqlite::SqliteError& e) {
        if (e.IsUnreadableContent()) return sqlite3_errstr(e.Code());
        throw;
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

std::optional<std::string> SqliteSettingsStore::CheckOrCreateSchema() {
    sqlite3* db = db_.get();
    const int64_t applicationId = sqlite::QueryInt(db, "PRAGMA application_id");
    const int64_t version = sqlite::QueryInt(db, "PRAGMA user_version");
    const int64_t objects = sqlite::QueryInt(db, "SELECT count(*) FROM sqlite_schema");
    if (applicationId == 0 && version == 0 && objects == 0) {  // new or empty: make it ours
        // Small pages: a commit appends one page to the journal, and the table is small.
        sqlite::Exec(db, "PRAGMA page_size = " + std::to_string(PAGE_SIZE));
        Configure();
        sqlite::Exec(db, "BEGIN IMMEDIATE");
        try {
            sqlite::Exec(db, SCHEMA);
            sqlite::Exec(db, "PRAGMA application_id = " + std::to_string(APPLICATION_ID));
            sqlite::Exec(db, "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION));
            sqlite::Exec(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return std::nullopt;
    }
    if (applicationId != APPLICATION_ID) return "it is not a settings database of this game";
    if (version != SCHEMA_VERSION) return "it has an unknown layout version " + std::to_string(version);
    const std::string table = sqlite::QueryText(
        db,
        "SELECT coalesce((SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'), '')");
    if (table != SCHEMA) return "its settings table has another layout";
    Configure();
    return std::nullopt;
}

void SqliteSettingsStore::Configure() {
    Configure(db_.get());
}

void SqliteSettingsStore::Configure(sqlite3* db) {
    const std::string mode = sqlite::QueryText(db, "PRAGMA journal_mode = WAL");
    if (mode != "wal") {
        throw std::runtime_error("settings file '" + file_.string() +
                                 "': cannot use a write-ahead journal (SQLite kept '" + mode + "')");
    }
    sqlite::Exec(db, "PRAGMA synchronous = NORMAL");
    sqlite::Exec(db, "PRAGMA wal_autocheckpoint = 0");
    sqlite::Exec(db, "PRAGMA journal_size_limit = " + std::to_string(JOURNAL_SIZE_LIMIT));
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
}

std::optional<std::string> SqliteSettingsStore::LoadValues() {
    sqlite3* db = db_.get();
    sqlite::Statement rows = sqlite::Prepare(db, "SELECT key, kind, value FROM settings");
    sqlite3_stmt* s = rows.get();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const int kind = sqlite3_column_int(s, 1);
        const int type = sqlite3_column_type(s, 2);
        const int64_t number = sqlite3_column_int64(s, 2);
        if (kind == 0 && type == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
            values_.Set(key, static_cast<int32_t>(number));
        } else if (kind == 1 && type == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
            values_.Set(key, std::bit_cast<float>(static_cast<uint32_t>(number)));
        } else if (kind == 2 && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            values_.Set(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 2))));
        } else {
            droppedKeys_.push_back(std::move(key));  // the others are still read, to be carried over
        }
    }
    if (rc != SQLITE_DONE) sqlite::Fail(db, "cannot read the settings");
    if (droppedKeys_.empty()) return std::nullopt;
    return droppedKeys_.size() == 1 ? std::string("a stored value is not valid")
                                    : std::to_string(droppedKeys_.size()) + " stored values are not valid";
}

bool SqliteSettingsStore::ReopenIfWritableAgain() {
    // A file that was read-only at open stays so for its connection, whatever its mode is now.
    if (sqlite3_db_readonly(db_.get(), "main") != 1) return false;
    // Ask the file system first: while another connection to the file lives, SQLite keeps the
    // descriptor of every connection closed in between, so trying to open blindly would pile them up.
    for (const char* side : {"", "-wal", "-shm"}) {
        const fs::path path = WithSuffix(file_, side);
        if ((side[0] == '\0' || PathExists(path)) && ::access(path.c_str(), W_OK) != 0) return false;
    }
    try {
        sqlite::Connection fresh = sqlite::Open(file_);
        if (sqlite3_db_readonly(fresh.get(), "main") != 0) return false;
        Configure(fresh.get());
        sqlite::Statement upsert = sqlite::Prepare(fresh.get(), UPSERT);
        sqlite::Statement deleteOne = sqlite::Prepare(fresh.get(), "DELETE FROM settings WHERE key = ?1");
        sqlite::Statement deleteAll = sqlite::Prepare(fresh.get(), "DELETE FROM settings");
        auto checkpointer = std::make_unique<WalCheckpointer>(file_);
        // Everything is ready: only now let go of the old connection.
        sqlite3_wal_hook(db_.get(), nullptr, nullptr);
        checkpointer_ = std::move(checkpointer);
        upsert_ = std::move(upsert);
        deleteOne_ = std::move(deleteOne);
        deleteAll_ = std::move(deleteAll);
        db_ = std::move(fresh);
        sqlite3_wal_hook(db_.get(), &OnCommit, this);
        return true;
    } catch (const std::runtime_error&) {
        return false;  // still not writable: the old connection stays, and a later Save tries again
    }
}

void SqliteSettingsStore::PrepareStatements() {
    sqlite3* db = db_.get();
    // Bound parameters only: keys and values never become part of the SQL text.
    upsert_ = sqlite::Prepare(db, UPSERT);
    deleteOne_ = sqlite::Prepare(db, "DELETE FROM settings WHERE key = ?1");
    deleteAll_ = sqlite::Prepare(db, "DELETE FROM settings");
}

fs::path SqliteSettingsStore::DefaultDataDir(std::string_view appName) {
    if (appName.empty() || appName == "." || appName == ".." || appName.find('/') != std::string_view::npos ||
        appName.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("the app name '" + std::string(appName) + "' is not a plain folder name");
    }
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') {  // a relative XDG_DATA_HOME is to be ignored
        base = xdg;
    } else if (home && home[0] != '\0') {
        base = fs::path(home) / ".local" / "share";
    } else {
        throw std::runtime_error("cannot find the data folder: neither XDG_DATA_HOME nor HOME is set");
    }
    const fs::path dir = base / fs::path(appName);
    EnsureFolder(dir);
    return dir;
}

}  // namespace platform
