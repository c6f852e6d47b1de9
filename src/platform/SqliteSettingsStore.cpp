#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <bit>
#include <climits>
#include <stdexcept>

namespace platform {

namespace {

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw std::length_error("settings text is too long");
    // SQLITE_STATIC: the statement is stepped and its bindings cleared while text still lives.
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
        SQLITE_OK) {
        throw std::length_error("settings text is too long for the database");
    }
}

// Floats are kept as their 32-bit pattern, so every value (NaN, -0, infinities) comes back bit for bit.
int64_t FloatBits(float value) {
    return static_cast<int64_t>(std::bit_cast<uint32_t>(value));
}

}  // namespace

SqliteSettingsStore::~SqliteSettingsStore() {
    WritePending();  // the last quiet moment; what still cannot go in is lost with the program
    sqlite3_wal_hook(db_.get(), nullptr, nullptr);
    checkpointer_.reset();
}

int32_t SqliteSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return values_.GetInt(key, defaultValue);
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return values_.GetFloat(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return values_.GetString(key, defaultValue);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    return values_.Has(key);
}

void SqliteSettingsStore::SetInt(const std::string& key, int32_t value) {
    Write(key, value);
}
void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqliteSettingsStore::BindChange(sqlite3_stmt* statement, const std::string& key,
                                     const SettingValue& value) {
    BindText(statement, 1, key);
    // The kind column is the variant's index: 0 integer, 1 float, 2 string.
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int64(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int64(statement, 3, FloatBits(*f));
    } else {
        BindText(statement, 3, std::get<std::string>(value));
    }
}

void SqliteSettingsStore::Write(const std::string& key, const SettingValue& value) {
    // While changes are held, a new one joins them: they go in together, in order, at the next Save.
    if (!HasPending()) {
        BindChange(upsert_.get(), key, value);
        if (Commit(upsert_.get(), "store", key)) {
            values_.Set(key, value);
            BoundJournal();
            return;
        }
    }
    pending_.insert_or_assign(key, value);
    values_.Set(key, value);
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    if (!values_.Has(key)) return;  // the copy in memory is what the table will hold: nothing to delete
    if (!HasPending()) {
        BindText(deleteOne_.get(), 1, key);
        if (Commit(deleteOne_.get(), "delete", key)) {
            values_.Erase(key);
            return;
        }
    }
    pending_.insert_or_assign(key, std::nullopt);
    values_.Erase(key);
}

void SqliteSettingsStore::DeleteAll() {
    if (HasPending() || !Commit(deleteAll_.get(), "delete", "every key")) {
        pending_.clear();
        pendingDeleteAll_ = true;
    }
    values_.Clear();
}

bool SqliteSettingsStore::Commit(sqlite3_stmt* statement, const char* doing, const std::string& key) {
    const int rc = sqlite3_step(statement);
    std::string reason;
    if (rc != SQLITE_DONE) reason = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    // Some failures leave a transaction open; close it so the next try starts clean.
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    saveProblem_ = "settings file '" + file_.string() + "': cannot " + doing + " '" + key + "': " + reason;
    return false;
}

bool SqliteSettingsStore::WritePending() {
    if (!HasPending()) return true;
    ReopenIfWritableAgain();
    sqlite3* db = db_.get();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        saveProblem_ = "settings file '" + file_.string() + "': cannot write: " + sqlite3_errmsg(db);
        return false;
    }
    bool written = !pendingDeleteAll_ || Commit(deleteAll_.get(), "delete", "every key");
    for (auto it = pending_.begin(); written && it != pending_.end(); ++it) {
        if (it->second) {
            BindChange(upsert_.get(), it->first, *it->second);
            written = Commit(upsert_.get(), "store", it->first);
        } else {
            BindText(deleteOne_.get(), 1, it->first);
            written = Commit(deleteOne_.get(), "delete", it->first);
        }
    }
    if (written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        saveProblem_ = "settings file '" + file_.string() + "': cannot write: " + sqlite3_errmsg(db);
        written = false;
    }
    if (!written) {
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    pending_.clear();
    pendingDeleteAll_ = false;
    saveProblem_.clear();
    return true;
}

void SqliteSettingsStore::BoundJournal() {
    if (lastJournalPages_ < MAX_JOURNAL_PAGES) return;
    // Writes have outrun the background checkpoints for thousands of pages: let it catch up and
    // restart the journal before the next write, so the file stays bounded.
    checkpointer_->RestartAndWait();
}

void SqliteSettingsStore::Save() {
    WritePending();
    checkpointer_->Request();
}

bool SqliteSettingsStore::Checkpoint() {
    return checkpointer_->RunNow();
}

CheckpointReport SqliteSettingsStore::WaitForBackgroundCheckpoints() {
    return checkpointer_->WaitIdle();
}

int SqliteSettingsStore::OnCommit(void* self, sqlite3*, const char*, int pages) {
    // Called on the writing thread right after each commit: only hand the work over.
    auto& store = *static_cast<SqliteSettingsStore*>(self);
    // The journal starts over once a checkpoint has copied all of it and the next write begins.
    if (pages < store.lastJournalPages_) store.nextCheckpointAt_ = CHECKPOINT_AFTER_PAGES;
    store.lastJournalPages_ = pages;
    if (pages >= store.nextCheckpointAt_) {
        // While writes come faster than checkpoints end, one per CHECKPOINT_AFTER_PAGES is enough.
        store.nextCheckpointAt_ = pages + CHECKPOINT_AFTER_PAGES;
        // A journal that passive checkpoints did not get to start over is restarted, which waits for
        // the writer between two of its commits.
        store.checkpointer_->Request(pages >= 2 * CHECKPOINT_AFTER_PAGES ? CheckpointMode::Restart
                                                                         : CheckpointMode::Passive);
    }
    return SQLITE_OK;
}

}  // namespace platform
