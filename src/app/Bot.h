#pragma once
// A bot that plays the game headless as a good player would: it starts the run, turns the column
// (or the carrier) so that the figure meets the next branch set on a branch of its own colour or
// on a free side, takes paid continues while it may and can, and gives up otherwise. Everything it
// does is an input a player could give (a tap, or an operation a button calls), recorded as replay
// events, so a bot run can be replayed exactly.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/Replay.h"
#include "engine/Handle.h"

namespace engine {
class World;
}

namespace Ombrel {
class GameManager;
}

namespace platform {
struct Services;
}

namespace app {

struct Options;
class StartingStore;

struct BotSettings {
    // Turn so that the figure meets a branch of another colour whenever one can be brought up
    // (to test deaths); otherwise the bot avoids them.
    bool tapWrongly = false;
    // Paid continues the bot takes before it gives up (each needs 5 diamonds).
    int continues = 1;
    // How far ahead of the figure (units) the bot starts turning toward the next branch set.
    float lookAhead = 3;
    // Frames the bot waits on the start screen, the game-over screen and the level-up screen.
    int startDelayFrames = 30;
    int deathDelayFrames = 60;
    int levelUpDelayFrames = 180;
};

// What happened in a bot run.
struct BotReport {
    int branchesPassed = 0;  // correct passes, summed over every level played
    int deaths = 0;
    int continues = 0;  // paid continues taken
    int levelsCompleted = 0;
    int score = 0;  // the run's score when last seen
    bool gaveUp = false;
};

class Bot {
public:
    explicit Bot(BotSettings settings = {});

    // Chooses this frame's input from the scene and gives it to the world (a queued tap or an
    // operation call). Call before each Step with the index of the frame about to be stepped.
    void BeforeFrame(engine::World& world, int64_t frame);
    // Reads the outcome of the stepped frame.
    void AfterFrame();
    // Only the turning, for a script that plays the screens itself: taps as BeforeFrame would while
    // a run is being played, and gives nothing in any other state.
    void SteerFrame(engine::World& world, int64_t frame);

    // The bot gave up (the run ended in GameOver).
    bool finished() const { return report_.gaveUp; }
    const BotReport& report() const { return report_; }
    // Every input given so far, in replay form.
    const std::vector<ReplayEvent>& events() const { return events_; }

private:
    void Give(engine::World& world, int64_t frame, const char* call);
    void OnDeathScreen(engine::World& world, int64_t frame);
    void Steer(engine::World& world, int64_t frame, Ombrel::GameManager& gm);

    BotSettings settings_;
    BotReport report_;
    std::vector<ReplayEvent> events_;
    engine::Ref<Ombrel::GameManager> scene_;  // the game manager of the scene being played
    int64_t waitUntil_ = -1;                  // the frame of the next screen decision
    bool started_ = false, dead_ = false, continuing_ = false, levelUp_ = false;
    int lastPasses_ = 0;
    std::vector<engine::GameObject*> scratch_;
};

// The options of a bot's session: an empty in-memory store unless a data folder was given.
Options BotSessionOptions(const Options& options);
// Readies the bot's store before the scene loads: wraps it so that the values the run starts from
// are remembered (returned), and sets the level asked for with --level.
StartingStore* PrepareBotStore(platform::Services& services, const Options& options);

// `game --headless --bot`: plays from an empty in-memory store (or the store of --data-dir, or a
// fresh one on the level of --level) until it gives up or the frames run
// out (default 60 s), prints the report and the summary, and writes the replay for --record.
int RunBot(const Options& options, std::ostream& out);

}  // namespace app
