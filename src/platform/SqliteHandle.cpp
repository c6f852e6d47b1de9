/*
 * Wraps SQLite's C calls in owning handles and exceptions. Open yields the connection that the
 * other functions borrow as a raw pointer. Once it is open, a failed call goes to Fail, which
 * reads the connection's last error and so must run before another call replaces it.
 */
#include "platform/SqliteHandle.h"

#include <sqlite3.h>

namespace platform::sqlite {

void ConnectionCloser::operator()(sqlite3* db) const {
    // With statements still unfinalized, the v2 close waits for the last of them instead of
    // failing.
    sqlite3_close_v2(db);
}
void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

bool SqliteError::IsUnreadableContent() const {
    return code_ == SQLITE_NOTADB || code_ == SQLITE_CORRUPT;
}

void Fail(sqlite3* db, const std::string& doing) {
    // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
    // IsUnreadableContent compares against primary codes only.
    const int code = sqlite3_errcode(db) & 0xff;
    throw SqliteError(doing + ": " + sqlite3_errmsg(db), code);
}

Connection Open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Owned before the check, since a failed open usually still leaves a handle to close.
    Connection db(raw);
    if (rc != SQLITE_OK) {
        const std::string reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        throw SqliteError("cannot open the file: " + reason, rc & 0xff);
    }
    sqlite3_extended_result_codes(raw, 1);
    return db;
}

Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw,
                           nullptr) != SQLITE_OK) {
        Fail(db, "cannot prepare '" + sql + "'");
    }
    return Statement(raw);
}

void Exec(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(db, "cannot run '" + sql + "'");
}

namespace {
// Steps a one-value query to its row; throws unless a row comes back.
Statement StepToRow(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        Fail(db, "cannot run '" + sql + "'");
    }
    Statement statement(raw);
    const int rc = sqlite3_step(raw);
    // SQLITE_DONE is no error, so Fail would have no reason to report.
    if (rc == SQLITE_DONE) throw SqliteError("'" + sql + "' returned no row", SQLITE_ERROR);
    if (rc != SQLITE_ROW) Fail(db, "cannot run '" + sql + "'");
    return statement;
}
}  // namespace

std::string QueryText(sqlite3* db, const std::string& sql) {
    Statement statement = StepToRow(db, sql);
    // Text comes before the byte count, as fetching it may convert the value. The pointer dies
    // with the statement, hence the copy; SQL NULL gives "".
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0))) : "";
}

int64_t QueryInt(sqlite3* db, const std::string& sql) {
    Statement statement = StepToRow(db, sql);
    return sqlite3_column_int64(statement.get(), 0);
}

}  // namespace platform::sqlite
