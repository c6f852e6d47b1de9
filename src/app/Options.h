#pragma once
// Command line of the game.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BotPolicy.h"

namespace app {

// --window-size WxH.
struct WindowSize {
    int width = 0, height = 0;
};

// --safe-area L,T,R,B: the screen's edges the UI keeps clear of (a notch, rounded corners, a
// gesture bar), in drawable pixels.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Options {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    uint64_t seed = 0;
    float frameTime = 1.0f / 60.0f;            // headless step
    std::string script;                        // automation script file
    std::string dataDir;                       // where the settings database lives
    bool memoryStore = false;                  // keep settings in memory only (nothing written)
    bool bot = false;                          // headless: let the bot play
    BotPolicy botPolicy = BotPolicy::Classic;  // --bot POLICY: how it plays
    std::string report;                        // headless: play every level with every policy, write this CSV
    int runs = 20;                             // with --report: seeded runs per level and policy
    int jobs = 0;                              // with --report: worker processes (0: one per core)
    std::optional<int> level;                  // with --bot: the level the bot starts on
    std::string record;                    // with --bot or in the window: write the run's replay to this file
    std::string replay;                    // headless: play this replay file
    std::string screenshot;                // window: after --frames N, write the last frame as this PNG
    std::string now;                       // --now: the wall clock's start, YYYY-MM-DDTHH:MM:SSZ (checked)
    bool listButtons = false;              // print every button and every operation a script can call
    std::optional<WindowSize> windowSize;  // window: its size in screen coordinates (540x960 unless told)
    std::optional<SafeInsets> safeArea;    // window: simulated insets of a notch or gesture bar, in pixels
    bool help = false;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses argv; throws UsageError with a message for unknown or malformed options.
Options ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace app
