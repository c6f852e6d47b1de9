/*
 * Stores reported scores as rows of an SQLite table and ranks them by query when they are read.
 * The constructor opens or creates the file through TryOpen; a refused file is renamed by SetAside
 * and a second TryOpen starts an empty one. ReportScore also remembers its board, which is the one
 * ShowLeaderboard displays. Login and score callbacks do not run inside the call that asks for
 * them but from the runtime's deferred queue.
 */
#include "platform/desktop/SqliteLeaderboard.h"

#include <sqlite3.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Written into a new database so that TryOpen can tell it from another program's SQLite file.
constexpr int64_t APPLICATION_ID = 0x4F4D424C;  // "OMBL"
constexpr int64_t SCHEMA_VERSION = 1;

// Renames file (and its journals) to the first free file.corrupt-N; gives the new name.
fs::path SetAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        // Earlier kept files are not replaced: with .corrupt-1 taken, this one becomes .corrupt-2.
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) throw std::runtime_error("cannot keep the leaderboard file aside: " + ec.message());
        // SQLite finds these files by the database's name, so one left behind would be taken for
        // the fresh database's own journal.
        for (const char* side : {"-wal", "-shm", "-journal"}) {
            fs::path from = file, to = aside;
            from += side;
            to += side;
            if (fs::exists(from, ec)) fs::rename(from, to, ec);
        }
        return aside;
    }
    throw std::runtime_error("no free name to keep the leaderboard file aside");
}

}  // namespace

SqliteLeaderboard::SqliteLeaderboard(const fs::path& file, std::shared_ptr<DesktopRuntime> runtime)
    : runtime_(std::move(runtime)) {
    fs::path where = file.empty() ? fs::path(":memory:") : file;
    if (std::optional<std::string> reason = TryOpen(where)) {
        // TryOpen can refuse a file with its connection still open; it is dropped before the file
        // is renamed.
        db_.reset();
        fs::path aside = SetAside(where);
        warning_ = "The leaderboard file could not be read (" + *reason + "); it was kept as '" +
                   aside.filename().string() + "' and a fresh leaderboard starts.";
        if (std::optional<std::string> again = TryOpen(where))
            throw std::runtime_error("leaderboard file: cannot start afresh: " + *again);
    }
}

// Gives nothing when db_ is ready for use, else the reason, which the constructor puts into its
// warning.
std::optional<std::string> SqliteLeaderboard::TryOpen(const fs::path& file) {
    try {
        db_ = sqlite::Open(file);
        if (sqlite::QueryText(db_.get(), "PRAGMA quick_check") != "ok") return "it is damaged";
        int64_t app = sqlite::QueryInt(db_.get(), "PRAGMA application_id");
        int64_t tables = sqlite::QueryInt(db_.get(), "SELECT count(*) FROM sqlite_master");
        // An id of 0 is SQLite's default, so with no tables this is a new or empty file to set up.
        // An id of 0 with tables is somebody else's database and is refused below.
        if (app == 0 && tables == 0) {
            sqlite::Exec(
                db_.get(),
                "PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                    "; PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) +
                    "; PRAGMA journal_mode = WAL;"
                    "CREATE TABLE scores (board TEXT NOT NULL, score INTEGER NOT NULL, at INTEGER NOT NULL)");
            return std::nullopt;
        }
        if (app != APPLICATION_ID) return "it is not a leaderboard of this game";
        // The count itself is not used; asking for it brings out a missing scores table or column
        // now and not at the first report.
        sqlite::QueryInt(db_.get(), "SELECT count(*) FROM scores WHERE typeof(score) = 'integer'");
        return std::nullopt;
    } catch (const sqlite::SqliteError& e) {
        if (e.IsUnreadableContent()) return std::string(sqlite3_errstr(e.Code()));
        return std::string(e.what());
    }
}

void SqliteLeaderboard::Initialize() {
    // Holds the shared flag and handler instead of this, so it can run after the leaderboard is
    // gone. The handler is looked up when the call runs, so one set after Initialize but before
    // that still hears of the login.
    runtime_->deferred.Add([loggedIn = loggedIn_, handler = loginHandler_] {
        *loggedIn = true;
        if (*handler) (*handler)();
    });
}

void SqliteLeaderboard::SetLoginHandler(std::function<void()> onLogin) {
    *loginHandler_ = std::move(onLogin);
}

void SqliteLeaderboard::ReportScore(const std::string& leaderboardId, int64_t score) {
    // Set before the write, so the screen shows this board even when the score could not be saved.
    lastBoard_ = leaderboardId;
    sqlite::Statement insert =
        sqlite::Prepare(db_.get(), "INSERT INTO scores (board, score, at) VALUES (?1, ?2, ?3)");
    // Parameters count from 1, while the result columns in Best count from 0.
    sqlite3_bind_text(insert.get(), 1, leaderboardId.c_str(), static_cast<int>(leaderboardId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert.get(), 2, score);
    sqlite3_bind_int64(insert.get(), 3, LeaderboardNow());
    // An INSERT returns no rows, so SQLITE_DONE is its success. A flag of its own is needed
    // because warning_ may already hold the constructor's message about a damaged file.
    if (sqlite3_step(insert.get()) != SQLITE_DONE && !writeWarned_) {
        // The game goes on; the player hears once that scores are not kept.
        writeWarned_ = true;
        warning_ = std::string("The leaderboard cannot save scores: ") + sqlite3_errmsg(db_.get());
        runtime_->Notice("Leaderboard", *warning_);
    }
}

std::optional<int64_t> SqliteLeaderboard::BestScore(const std::string& leaderboardId) const {
    std::vector<LeaderboardEntry> best = Best(leaderboardId, 1);
    // No score at all is kept apart from a best score of 0.
    if (best.empty()) return std::nullopt;
    return best.front().score;
}

void SqliteLeaderboard::LoadScore(const std::string& leaderboardId, ScoreCallback onLoaded) {
    // Read now and delivered later: a score reported in between is not in the answer.
    std::optional<int64_t> score = BestScore(leaderboardId);
    runtime_->deferred.Add([score, cb = std::move(onLoaded)] {
        if (cb) cb(score);
    });
}

std::vector<LeaderboardEntry> SqliteLeaderboard::Best(const std::string& leaderboardId, int count) const {
    // The rowid settles ties within one second. Scores 500 at 10, 700 at 30 and 700 at 20 come out
    // as 700 at 20, 700 at 30, 500 at 10.
    sqlite::Statement query = sqlite::Prepare(
        db_.get(),
        "SELECT score, at FROM scores WHERE board = ?1 ORDER BY score DESC, at ASC, rowid ASC LIMIT ?2");
    sqlite3_bind_text(query.get(), 1, leaderboardId.c_str(), static_cast<int>(leaderboardId.size()),
                      SQLITE_TRANSIENT);
    // SQLite takes a negative limit as no limit, and 0 gives no rows.
    sqlite3_bind_int(query.get(), 2, count);
    std::vector<LeaderboardEntry> out;
    while (sqlite3_step(query.get()) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(query.get(), 0), sqlite3_column_int64(query.get(), 1)});
    return out;
}

std::vector<std::string> SqliteLeaderboard::TableRows(const std::string& leaderboardId) const {
    return LeaderboardRows(Best(leaderboardId, TABLE_ROWS));
}

void SqliteLeaderboard::ShowLeaderboard() {
    // Before the first report this is the board named "Score".
    ShowLeaderboardDialog(*runtime_, TableRows(lastBoard_));
}

}  // namespace platform
