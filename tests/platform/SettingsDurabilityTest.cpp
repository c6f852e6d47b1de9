// A writer killed at any moment loses nothing it had committed and leaves a sound database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "TempFolder.h"
#include "platform/SqliteSettingsStore.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// write may take fewer bytes than asked, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated; any other failure returns false.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// False at the end of the stream (or on a short read at the end).
bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means that every write end of the pipe is closed and its contents have been read.
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The child: counts up in the store for ever, reporting each value once SetInt has returned.
[[noreturn]] void CountForEver(const fs::path& file, int reportFd) {
    try {
        SqliteSettingsStore store(file);
        for (int32_t i = 1;; ++i) {
            store.SetInt("counter", i);
            // The report follows the commit, so the store is never behind a reported value and at
            // most one ahead. _exit ends the child without running the exit handlers or flushing
            // the buffers copied from the test process.
            if (!WriteAll(reportFd, &i, sizeof i)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Opened for writing because SQLite may have to recover from a journal that the killed writer
    // left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into result before
            // sqlite3_finalize frees it.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return result;
}

TEST(SettingsDurabilityTest, KilledWriterLosesNothingItReportedCommitted) {
    // A fixed seed repeats the same kill points on each run with the same standard library.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> reportsBeforeKill(50, 6000);
    for (int round = 0; round < 5; ++round) {
        const int killAfter = reportsBeforeKill(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(killAfter) +
                     " reports");
        TempFolder folder;
        const fs::path file = folder / SqliteSettingsStore::FILE_NAME;

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            CountForEver(file, fds[1]);
        }
        // The parent must give up its own write end, or the reading loop would never see the end
        // of the stream after the child dies.
        close(fds[1]);

        int32_t lastReported = 0;
        int reports = 0;
        bool killed = false;
        int32_t value = 0;
        // Reports written before the kill are still in the pipe afterwards: read to its end.
        while (ReadAll(fds[0], &value, sizeof value)) {
            EXPECT_EQ(value, lastReported + 1);
            lastReported = value;
            // The signal is sent once, but reading goes on, so lastReported ends at the last value
            // the child managed to send.
            if (!killed && ++reports >= killAfter) {
                ASSERT_EQ(kill(child, SIGKILL), 0);
                killed = true;
            }
        }
        close(fds[0]);
        int status = 0;
        // Waiting makes sure that the writer is gone and its file locks are released before the
        // database is opened.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(killed) << "the writer ended by itself after " << reports << " reports, status "
                            << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // Runs before the store opens the file, so nothing the store does on opening can affect
        // the result.
        EXPECT_EQ(IntegrityCheck(file), "ok");
        SqliteSettingsStore store(file);
        // GoogleTest evaluates the message only on failure, when the warning has a value to read.
        EXPECT_FALSE(store.OpenWarning().has_value()) << *store.OpenWarning();
        const int32_t stored = store.GetInt("counter", 0);
        // If the last report was 812, the store may hold 812, or 813 when the kill fell between
        // that commit and its report.
        EXPECT_GE(stored, lastReported);
        EXPECT_LE(stored, lastReported + 1) << "only the write being reported may be ahead";
    }
}

}  // namespace
}  // namespace platform::test
