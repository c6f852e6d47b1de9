#include "platform/WalCheckpointer.h"

#include <sqlite3.h>

namespace platform {

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file) : db_(sqlite::Open(file)) {
    // A connection learns that the file is in WAL mode only by reading it; until then a checkpoint
    // would do nothing and report success.
    if (sqlite::QueryText(db_.get(), "PRAGMA journal_mode") != "wal") {
        throw sqlite::SqliteError("the settings file is not in WAL mode", SQLITE_ERROR);
    }
    // A restarting checkpoint waits this long for a pause between the writer's commits.
    sqlite3_busy_timeout(db_.get(), 250);
    thread_ = std::thread([this] { Loop(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::Request(CheckpointMode mode) {
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (mode == CheckpointMode::Restart) restartRequested_ = true;
        if (requested_) return;
        requested_ = true;
    }
    wake_.notify_one();
}

void WalCheckpointer::RestartAndWait() {
    std::unique_lock<std::mutex> lock(stateMutex_);
    const uint64_t before = restarts_;
    restartRequested_ = true;
    requested_ = true;
    wake_.notify_one();
    idle_.wait(lock, [&] { return restarts_ > before || stopping_; });
}

bool WalCheckpointer::RunNow() {
    std::lock_guard<std::mutex> lock(dbMutex_);
    int journalFrames = 0;
    int copiedFrames = 0;
    return Checkpoint(&journalFrames, &copiedFrames);
}

CheckpointReport WalCheckpointer::WaitIdle() {
    std::unique_lock<std::mutex> lock(stateMutex_);
    idle_.wait(lock, [this] { return (!requested_ && !running_) || stopping_; });
    return report_;
}

void WalCheckpointer::Loop() {
    std::unique_lock<std::mutex> lock(stateMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_) break;
        requested_ = false;
        const bool restart = restartRequested_;
        restartRequested_ = false;
        running_ = true;
        lock.unlock();
        int journalFrames = 0;
        int copiedFrames = 0;
        {
            std::lock_guard<std::mutex> dbLock(dbMutex_);
            // A restart holds writers back while it copies: let passive passes copy nearly all first,
            // so the restart itself has only the last few frames to copy.
            CatchUp(&journalFrames, &copiedFrames);
            if (restart) Checkpoint(&journalFrames, &copiedFrames, CheckpointMode::Restart);
        }
        lock.lock();
        if (restart) ++restarts_;
        running_ = false;
        ++report_.runs;
        report_.journalFrames = journalFrames;
        report_.copiedFrames = copiedFrames;
        idle_.notify_all();
    }
    idle_.notify_all();
}

void WalCheckpointer::CatchUp(int* journalFrames, int* copiedFrames) {
    // The journal starts over (instead of growing) only when a write begins with all of it copied.
    // Writes made while a pass runs are left for the next one: chase them a few times, and stop
    // once a pass finds the journal whole and no longer; a pass with nothing to copy costs no sync.
    int previousFrames = -1;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        const bool whole = Checkpoint(journalFrames, copiedFrames);
        if (whole && *journalFrames == previousFrames) return;
        previousFrames = *journalFrames;
    }
}

bool WalCheckpointer::Checkpoint(int* journalFrames, int* copiedFrames, CheckpointMode mode) {
    // PASSIVE copies what no reader still needs and may stop short while writes go on; a busy
    // result (another checkpoint elsewhere) is harmless too: a later request copies the rest.
    const int sqliteMode =
        mode == CheckpointMode::Restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE;
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, sqliteMode, journalFrames, copiedFrames);
    return rc == SQLITE_OK && *journalFrames >= 0 && *journalFrames == *copiedFrames;
}

}  // namespace platform
