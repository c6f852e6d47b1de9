#pragma once
// Owning handles for SQLite connections and statements, and the few calls the settings store makes.
// Every failure becomes a SqliteError that names the file (or the statement) and SQLite's reason.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

struct ConnectionCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// A failed SQLite call; code is SQLite's primary result code.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
    int Code() const { return code_; }
    // True when the file is not a database or its content is damaged (as opposed to unreachable).
    bool IsUnreadableContent() const;

private:
    int code_;
};

// Opens file for reading and writing, creating it when absent.
Connection Open(const std::filesystem::path& file);
// Compiles one statement meant to be run many times.
Statement Prepare(sqlite3* db, const std::string& sql);
// Runs statements that return no rows.
void Exec(sqlite3* db, const std::string& sql);
// Runs a statement that returns one row of one column and gives that value as text.
std::string QueryText(sqlite3* db, const std::string& sql);
// Runs a statement that returns one row of one column and gives that value as an integer.
int64_t QueryInt(sqlite3* db, const std::string& sql);
// Throws the connection's last error, prefixed with what was being done.
[[noreturn]] void Fail(sqlite3* db, const std::string& doing);

}  // namespace platform::sqlite
