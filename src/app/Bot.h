#pragma once
// A bot that plays the game headless as a good player would: it starts the run, turns the column
// (or the carrier) so that the figure meets the next branch set on a branch of its own colour or
// on a free side, takes paid continues while it may and can, and gives up otherwise. Its policy
// says how well it plays (BotPolicy.h): the classic bot passes what comes its way, the perfect one
// turns to meet its colour, the human one reacts late now and then, never-tap only waits.
// Everything it does is an input a player could give (a tap, or an operation a button calls),
// recorded as replay events, so a bot run can be replayed exactly.
#include <cstdint>
#include <iosfwd>
#include <random>
#include <vector>

#include "app/BotPolicy.h"
#include "app/Replay.h"
#include "engine/Handle.h"

namespace engine {
class World;
}

namespace Ombrel {
class GameManager;
class PlayerController;
}  // namespace Ombrel

namespace platform {
struct Services;
}

namespace app {

struct Options;
class StartingStore;
struct BranchAhead;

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
    BotPolicy policy = BotPolicy::Classic;
    // Seeds the bot's own choices (the human's reactions); the game's random numbers are not used.
    uint64_t seed = 0;
    // The game's step (seconds): turns the times below into frames.
    float frameTime = 1.0f / 60.0f;
    // The human: it notices a branch set once it is `sight` units ahead and reacts to it after a
    // reaction time drawn around a mean with a spread (seconds); a further quarter turn for the
    // same set follows after `repeat` seconds. A tap comes late by up to lateBy seconds more with
    // lateChance, a tap meant is never given with missChance, and a continue that can be paid is
    // taken with continueChance.
    float sight = 11;
    float reactionMean = 0.25f, reactionSpread = 0.05f;
    float repeat = 0.12f;
    float lateChance = 0.06f, lateBy = 0.3f;
    float missChance = 0.03f;
    float continueChance = 0.5f;
};

// The settings of a policy: the classic bot's for BotPolicy::Classic; never-tap takes no continue,
// the human one looks as far as the perfect one but reacts as a person does.
BotSettings SettingsForPolicy(BotPolicy policy, uint64_t seed, float frameTime);

// What happened in a bot run.
struct BotReport {
    int branchesPassed = 0;  // correct passes, summed over every level played
    int deaths = 0;
    int continues = 0;  // paid continues taken
    int levelsCompleted = 0;
    int score = 0;  // the run's score when last seen
    bool gaveUp = false;
    DeathCounts deathsByCause{};  // indexed by DeathCause
    // Deaths the player could not have avoided: every side of the set that killed was of another
    // colour when last seen, or a colour changed within a reaction time before the contact.
    int unavoidableDeaths = 0;
    int diamondContinues = 0;   // of the continues, those paid with diamonds
    int64_t startFrame = -1;    // the frame of the first play button
    int64_t levelUpFrame = -1;  // the frame the first level was completed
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
    struct Plan;
    static Plan Look(Ombrel::PlayerController& figure, const std::vector<BranchAhead>& branches, float nextX);
    void WatchSetAhead(int64_t frame, const std::vector<BranchAhead>& branches, float nextX);
    void Give(engine::World& world, int64_t frame, const char* call);
    void OnDeathScreen(engine::World& world, int64_t frame);
    void CountDeath(int64_t frame, Ombrel::GameManager& gm);
    bool TakesContinue();
    void Steer(engine::World& world, int64_t frame, Ombrel::GameManager& gm);
    int QuarterTurns(const Plan& plan, float secondsLeft) const;
    void Tap(engine::World& world, int64_t frame, float setX);
    void Notice(const std::vector<float>& setsAhead, int64_t frame);
    int64_t Frames(float seconds) const;

    BotSettings settings_;
    BotReport report_;
    std::vector<ReplayEvent> events_;
    engine::Ref<Ombrel::GameManager> scene_;  // the game manager of the scene being played
    int64_t waitUntil_ = -1;                  // the frame of the next screen decision
    bool started_ = false, dead_ = false, continuing_ = false, levelUp_ = false;
    int lastPasses_ = 0;
    std::vector<engine::GameObject*> scratch_;
    std::mt19937_64 random_;
    // The human's tap on its way from eye to finger: the frame it lands (-1 none), and whether the
    // finger will miss it.
    int64_t pendingTap_ = -1;
    bool pendingMiss_ = false;
    // The sets the human has noticed (x, frame), nearest first, and the set it last tapped for.
    std::vector<std::pair<float, int64_t>> noticed_;
    float tappedFor_ = -1;
    int64_t lastTap_ = -1;
    // What the bot saw last of the set ahead: for telling an unavoidable death from a mistake.
    bool safeSideSeen_ = true;
    float seenSetX_ = 0;
    unsigned seenSetColours_ = 0;
    int64_t lastChange_ = -1000000;  // the last frame a colour the bot reads changed
    unsigned seenFigureColour_ = 0;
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
