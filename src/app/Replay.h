#pragma once
// Replays: a headless run is a function of its seed, its frame time and its inputs, so a file
// holding those (and the state hash it ended on) plays the run again exactly.
//
//   ombrel-replay 1
//   seed 7
//   frameTime 0.0166666675
//   frames 3600
//   now 2026-12-24T10:00:00Z           the wall clock's start (optional; else the device's clock)
//   level 25                           the level the run started on (optional)
//   store OMBREL_COINS int 120         a stored value the run started from (optional, repeated;
//                                      types int, float, string; spaces and % in text as %XX)
//   call 30 GameManager.StartGame      an operation called before frame 30 is stepped
//   tap 95                             a primary-pointer press seen in frame 95
//   back 120                           a back key release seen in frame 120
//   hash 1f2e3d4c5b6a7988              the state hash after the last frame (optional)
//
// Frames count from 0, the first Step after the scene was loaded. Lines starting with # are skipped.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/StartingStore.h"

namespace engine {
class World;
}

namespace platform {
class SettingsStore;
}

namespace app {

struct Options;

// One input of a run: a tap, the back key, or an operation the scene exposes to buttons.
struct ReplayEvent {
    int64_t frame = 0;
    std::string call;   // empty for a tap or the back key
    bool back = false;  // the device's back key
    bool IsTap() const { return call.empty() && !back; }
    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct Replay {
    uint64_t seed = 0;
    float frameTime = 1.0f / 60.0f;
    int64_t frames = 0;
    std::vector<ReplayEvent> events;  // in frame order
    std::optional<uint64_t> hash;
    std::string now;                 // the wall clock's start as written, "" for the device's clock
    std::optional<int> level;        // the stored level the run started on, when one was chosen
    std::vector<StoredValue> store;  // the stored values the run started from (empty: a fresh store)
};

struct ReplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Writes the replay in the text form above.
void WriteReplay(std::ostream& out, const Replay& replay);
// Reads a replay; throws ReplayError naming the line of the first bad one.
Replay ReadReplay(std::istream& in);

// Readies a fresh store as the replay's run found it: its stored values, then its level.
void PrepareStore(platform::SettingsStore& store, const Replay& replay);

// Gives the world one recorded input, before the frame it belongs to is stepped.
void ApplyEvent(engine::World& world, const ReplayEvent& event);
// Plays the replay on a world created with its seed and freshly loaded on a store readied by
// PrepareStore; returns the state hash after the last frame.
uint64_t PlayReplay(engine::World& world, const Replay& replay);

// `game --headless --replay FILE`: plays the file against a fresh in-memory store readied with the
// file's level and stored values, prints the summary on out; a matching hash is said on out, a
// differing one on err. 0 when it matched (or none was recorded), 5 when not.
int RunReplayFile(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
