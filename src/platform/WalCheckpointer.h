#pragma once
// Copies a WAL database's journal back into the database file on a thread of its own, so the
// thread that writes never pays for it (a checkpoint syncs the disk and can take many milliseconds).
// It has its own connection to the file and runs PASSIVE checkpoints, which never block a writer.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/SqliteHandle.h"

namespace platform {

// What the background checkpoints have done so far.
struct CheckpointReport {
    uint64_t runs = 0;       // checkpoints run
    int journalFrames = -1;  // frames in the journal at the last one (-1 before any)
    int copiedFrames = -1;   // of those, how many are in the database file since
};

// PASSIVE copies what it can without ever waiting; RESTART also waits (on its own thread) for a pause
// between two commits and for the copy to end, so that the next write starts the journal over.
enum class CheckpointMode { Passive, Restart };

class WalCheckpointer {
public:
    // Opens a second connection to file and starts the thread; throws SqliteError naming file.
    explicit WalCheckpointer(const std::filesystem::path& file);
    // Stops the thread after the checkpoint it may be running; a pending request is dropped.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint soon and returns at once; requests made before it starts merge into one.
    void Request(CheckpointMode mode = CheckpointMode::Passive);
    // Asks for a restarting checkpoint and blocks until it has run.
    void RestartAndWait();
    // Runs a checkpoint on the calling thread (after one in progress ends); true when the whole journal went
    // in.
    bool RunNow();
    // Blocks until every request made so far has been served; tells what the thread has done.
    CheckpointReport WaitIdle();

private:
    static constexpr int MAX_PASSES = 4;

    void Loop();
    // Checkpoints until the journal stops growing between passes (at most MAX_PASSES); the caller holds
    // dbMutex_.
    void CatchUp(int* journalFrames, int* copiedFrames);
    // One checkpoint on db_; the caller holds dbMutex_. True when the whole journal went in.
    bool Checkpoint(int* journalFrames, int* copiedFrames, CheckpointMode mode = CheckpointMode::Passive);

    sqlite::Connection db_;
    std::mutex dbMutex_;  // one checkpoint at a time on db_
    std::mutex stateMutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool restartRequested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    CheckpointReport report_;
    uint64_t restarts_ = 0;  // restarting checkpoints run
    std::thread thread_;     // started last, once the connection is ready
};

}  // namespace platform
