#include "app/Bot.h"
#include "flow/GameNames.h"

#include <algorithm>

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/Options.h"
#include "app/Session.h"
#include "app/StartingStore.h"
#include "engine/Animation.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "platform/Services.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/CoinManager.h"
#include "store/DiamondManager.h"
#include "store/LevelManager.h"
#include "store/ScoreManager.h"

namespace app {

// A live branch the figure can still meet.
struct BranchAhead {
    engine::Vector3 direction{};  // from the column's axis, in the yz plane
    float x = 0;                  // its segment's x
    bool ownColor = false;
};

namespace {

using engine::Vector3;

// A branch counts as facing the figure when their directions from the column's axis are within
// 45 degrees of each other.
constexpr float FACING_COS = 0.7071f;
// Nearer than this along x, a branch set is in reach of the figure's volume: no turning then.
constexpr float IN_REACH = 0.9f;
constexpr int DEFAULT_BOT_FRAMES = 3600;
// The perfect and the human bot see a set from this far (units): sets stand 6 apart, so the next
// one comes into view as the last one is passed.
constexpr float FAR_LOOK_AHEAD = 5;
// A colour that changes closer than this to the contact (seconds) leaves no time to react.
constexpr float REACTION_WINDOW = 0.25f;
// A figure this far beyond the left edge of the screen (pixels) has fallen behind.
constexpr float OFF_SCREEN_PIXELS = -70;

Vector3 Radial(Vector3 p) {
    return Vector3{0, p.y, p.z}.Normalized();
}

// A key of a colour, to notice when it changes.
unsigned ColourKey(engine::Color c) {
    auto q = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

bool Facing(Vector3 a, Vector3 b) {
    return Vector3::Dot(a, b) > FACING_COS;
}

// The live branches that can still be met, with the segment they stand on.
std::vector<BranchAhead> LiveBranches(engine::World& world, engine::Color playerColor,
                                      std::vector<engine::GameObject*>& scratch) {
    std::vector<BranchAhead> out;
    world.FindGameObjectsWithTag(Ombrel::Tag::BRANCH, scratch);
    for (engine::GameObject* go : scratch) {
        auto* branch = go->GetComponent<Ombrel::BranchController>();
        auto* volume = go->GetComponent<engine::BoxCollider>();
        if (!branch || !volume || !volume->enabled()) continue;  // passed, or not a branch to meet
        engine::Transform* root = go->transform().parent();
        engine::Transform* segment = root ? root->parent() : nullptr;
        if (!segment) continue;
        Vector3 centre = go->transform().TransformPoint(volume->center);
        out.push_back({Radial(centre), segment->position().x,
                       engine::Color::Approximately(branch->OwnColor(), playerColor)});
    }
    return out;
}

}  // namespace

BotSettings SettingsForPolicy(BotPolicy policy, uint64_t seed, float frameTime) {
    BotSettings s;
    s.policy = policy;
    s.seed = seed;
    s.frameTime = frameTime;
    if (policy == BotPolicy::NeverTap) s.continues = 0;
    if (policy == BotPolicy::Perfect || policy == BotPolicy::Human) s.lookAhead = FAR_LOOK_AHEAD;
    if (policy == BotPolicy::Human) s.continues = 2;
    return s;
}

// The sides the next set would meet after each number of quarter turns.
struct Bot::Plan {
    enum Outcome { Wrong, Own, Free };
    Outcome after[4] = {Free, Free, Free, Free};
};

Bot::Bot(BotSettings settings) : settings_(settings), random_(settings.seed ^ 0x6f6d6272656cull) {}

int64_t Bot::Frames(float seconds) const {
    return static_cast<int64_t>(std::lround(seconds / settings_.frameTime));
}

void Bot::Give(engine::World& world, int64_t frame, const char* call) {
    ReplayEvent e{frame, call ? call : ""};
    ApplyEvent(world, e);
    events_.push_back(std::move(e));
}

void Bot::BeforeFrame(engine::World& world, int64_t frame) {
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    if (!gm || report_.gaveUp) return;
    if (scene_.Get() != gm) {  // a new scene: a new run or the next level
        scene_ = gm;
        started_ = dead_ = continuing_ = levelUp_ = false;
        lastPasses_ = gm->totalTrueCollison;
        waitUntil_ = frame + settings_.startDelayFrames;
        pendingTap_ = -1;
    }
    switch (gm->GameState()) {
        case Ombrel::GameState::Prepare:
            if (!started_ && frame >= waitUntil_) {
                started_ = true;
                if (report_.startFrame < 0) report_.startFrame = frame;
                Give(world, frame, "GameManager.StartGame");
            }
            break;
        case Ombrel::GameState::Paused:
            OnDeathScreen(world, frame);
            break;
        case Ombrel::GameState::NewLevel:
            if (!levelUp_) {
                levelUp_ = true;
                if (report_.levelUpFrame < 0) report_.levelUpFrame = frame;
                ++report_.levelsCompleted;
                waitUntil_ = frame + settings_.levelUpDelayFrames;
            } else if (waitUntil_ >= 0 && frame >= waitUntil_) {
                waitUntil_ = -1;
                Give(world, frame, "GameManager.NextLevel");
            }
            break;
        case Ombrel::GameState::Playing:
            dead_ = continuing_ = false;
            Steer(world, frame, *gm);
            break;
        default:
            break;
    }
}

void Bot::SteerFrame(engine::World& world, int64_t frame) {
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    if (gm && gm->GameState() == Ombrel::GameState::Playing) Steer(world, frame, *gm);
}

void Bot::CountDeath(int64_t frame, Ombrel::GameManager& gm) {
    ++report_.deaths;
    pendingTap_ = -1;
    Ombrel::PlayerController* figure = gm.playerController.Get();
    auto* animator = figure ? figure->gameObject().GetComponent<engine::Animator>() : nullptr;
    bool byBranch = animator && animator->currentState() == figure->dieAnim;
    DeathCause cause = DeathCause::Other;
    if (byBranch) {
        cause = gm.inColorCubeActive   ? DeathCause::ColourCube
                : gm.inBlackCubeActive ? DeathCause::BlackHole
                : gm.inLazerCubeActive ? DeathCause::Laser
                                       : DeathCause::WrongColour;
        // No side to turn to, or no time to see a change: the player could not have lived.
        bool late = frame - lastChange_ <= Frames(REACTION_WINDOW) + 1;
        if (!safeSideSeen_ || late) ++report_.unavoidableDeaths;
    } else if (engine::Camera* camera = engine::Camera::Main(); camera && figure) {
        if (camera->WorldToScreenPoint(figure->transform().position()).x < OFF_SCREEN_PIXELS)
            cause = DeathCause::FellBehind;
    }
    ++report_.deathsByCause[static_cast<size_t>(cause)];
}

bool Bot::TakesContinue() {
    if (settings_.policy != BotPolicy::Human) return true;
    return std::uniform_real_distribution<float>(0, 1)(random_) < settings_.continueChance;
}

void Bot::OnDeathScreen(engine::World& world, int64_t frame) {
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    if (!dead_) {
        dead_ = true;
        if (gm) CountDeath(frame, *gm);
        waitUntil_ = frame + settings_.deathDelayFrames;
        return;
    }
    if (continuing_ || frame < waitUntil_) return;  // the countdown runs
    Ombrel::DiamondManager* diamonds = Ombrel::DiamondManager::Instance->Get();
    if (report_.continues < settings_.continues && diamonds && gm &&
        diamonds->Diamonds() >= gm->continuePriceDiamonds && TakesContinue()) {
        continuing_ = true;
        ++report_.continues;
        ++report_.diamondContinues;
        Give(world, frame, "GameManager.GetContinueGameDiamond");
        return;
    }
    report_.gaveUp = true;
    Give(world, frame, "GameManager.GameOver");
}

// The fewest quarter turns that meet a branch of the figure's colour and can be made in the time
// left; otherwise the fewest that meet no branch of another colour (0 when none does).
int Bot::QuarterTurns(const Plan& plan, float secondsLeft) const {
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    float perTurn = 90.0f / std::max(gm ? gm->trunkRotatingSpeed : 500.0f, 1.0f) + 2 * settings_.frameTime;
    if (settings_.policy == BotPolicy::Human) perTurn += settings_.repeat;
    for (int k = 0; k < 4; ++k)
        if (plan.after[k] == Plan::Own && perTurn * static_cast<float>(k) < secondsLeft) return k;
    for (int k = 0; k < 4; ++k)
        if (plan.after[k] != Plan::Wrong) return k;
    return 0;
}

void Bot::Notice(const std::vector<float>& setsAhead, int64_t frame) {
    std::vector<std::pair<float, int64_t>> kept;
    for (float x : setsAhead) {
        int64_t since = frame;
        for (const auto& [seenX, seenAt] : noticed_)
            if (seenX == x) since = seenAt;
        kept.emplace_back(x, since);
    }
    noticed_ = std::move(kept);
}

void Bot::Tap(engine::World& world, int64_t frame, float setX) {
    if (settings_.policy != BotPolicy::Human) {
        Give(world, frame, nullptr);
        return;
    }
    // The human's finger follows its eye: the first turn for a set a reaction time after the set
    // was noticed, a further one shortly after the last; sometimes late, sometimes never.
    std::uniform_real_distribution<float> unit(0, 1);
    float delay = settings_.repeat * (0.75f + 0.5f * unit(random_));
    // A new set, or a colour that changed since the last tap, is a new sight to react to.
    if (setX != tappedFor_ || lastChange_ > lastTap_) {
        std::normal_distribution<float> reaction(settings_.reactionMean, settings_.reactionSpread);
        float r = std::clamp(reaction(random_), settings_.reactionMean * 0.5f, settings_.reactionMean * 2);
        int64_t since = frame;
        for (const auto& [x, at] : noticed_)
            if (x == setX) since = at;
        since = std::max(since, lastChange_);
        delay = std::max(0.0f, r - static_cast<float>(frame - since) * settings_.frameTime);
    }
    tappedFor_ = setX;
    lastTap_ = frame;
    if (unit(random_) < settings_.lateChance) delay += settings_.lateBy * unit(random_);
    pendingMiss_ = unit(random_) < settings_.missChance;
    pendingTap_ = frame + std::max<int64_t>(Frames(delay), 1);
}

// How each number of quarter turns ends for the set at nextX.
Bot::Plan Bot::Look(Ombrel::PlayerController& figure, const std::vector<BranchAhead>& branches, float nextX) {
    Ombrel::LevelCreationManager* column = figure.levelCreationManager.Get();
    bool turnsCarrier = column && column->level && column->level->isRotatePlayer;
    float quarter = engine::Vector3::Approximately(figure.dirRotate, Vector3::Right()) ? 90.0f : -90.0f;
    Vector3 up = Radial(figure.transform().position());
    Plan plan;
    for (int k = 0; k < 4; ++k) {
        engine::Quaternion turn = engine::Quaternion::Euler(quarter * static_cast<float>(k), 0, 0);
        Vector3 figureSide = turnsCarrier ? turn * up : up;
        for (const BranchAhead& b : branches) {
            if (b.x != nextX) continue;
            Vector3 side = turnsCarrier ? b.direction : turn * b.direction;
            if (!Facing(side, figureSide)) continue;
            plan.after[k] = b.ownColor ? Plan::Own : Plan::Wrong;
            if (!b.ownColor) break;
        }
    }
    return plan;
}

// Remembers when the colours of the set ahead last changed (swipe mode).
void Bot::WatchSetAhead(int64_t frame, const std::vector<BranchAhead>& branches, float nextX) {
    unsigned colours = 0;
    for (size_t i = 0; i < branches.size(); ++i)
        if (branches[i].x == nextX && branches[i].ownColor) colours |= 1u << (i % 32);
    if (nextX == seenSetX_ && colours != seenSetColours_) lastChange_ = frame;
    seenSetX_ = nextX;
    seenSetColours_ = colours;
}

void Bot::Steer(engine::World& world, int64_t frame, Ombrel::GameManager& gm) {
    if (settings_.policy == BotPolicy::NeverTap) return;
    Ombrel::PlayerController* figure = gm.playerController.Get();
    if (!figure || !figure->playerMat) return;
    engine::Color colour = figure->playerMat->GetColor(Ombrel::Prop::BASE_COLOR);
    if (ColourKey(colour) != seenFigureColour_) {  // a pass or a colour cube changed it
        seenFigureColour_ = ColourKey(colour);
        lastChange_ = frame;
    }
    if (pendingTap_ >= 0 && frame >= pendingTap_) {  // the human's tap lands now
        pendingTap_ = -1;
        if (!pendingMiss_) Give(world, frame, nullptr);
        return;
    }
    if (pendingTap_ >= 0 || figure->touchDisable || figure->isRotatingTrunk) return;
    // Branches do not kill now; the classic bot rests, the others keep the column ready for the
    // moment the power-up runs out.
    if ((gm.isSpeedUpMode || gm.isShieldMode) && settings_.policy == BotPolicy::Classic) return;
    Vector3 at = figure->transform().position();
    std::vector<BranchAhead> branches = LiveBranches(world, colour, scratch_);
    // The nearest branch set not yet behind the figure.
    float nextX = 1e30f;
    for (const BranchAhead& b : branches)
        if (b.x > at.x - IN_REACH) nextX = std::min(nextX, b.x);
    if (settings_.policy == BotPolicy::Human) {
        std::vector<float> ahead;
        for (const BranchAhead& b : branches)
            if (b.x > at.x - IN_REACH && b.x - at.x <= settings_.sight &&
                std::find(ahead.begin(), ahead.end(), b.x) == ahead.end())
                ahead.push_back(b.x);
        Notice(ahead, frame);
    }
    if (nextX - at.x > settings_.lookAhead) return;
    WatchSetAhead(frame, branches, nextX);
    if (nextX - at.x < IN_REACH) return;

    Plan plan = Look(*figure, branches, nextX);
    int best = -1;
    if (settings_.policy == BotPolicy::Classic) {
        for (int k = 0; k < 4 && best < 0; ++k)
            if ((plan.after[k] == Plan::Wrong) == settings_.tapWrongly) best = k;
    } else {
        safeSideSeen_ = false;
        for (Plan::Outcome o : plan.after) safeSideSeen_ = safeSideSeen_ || o != Plan::Wrong;
        float speed =
            figure->parentPlayerController ? figure->parentPlayerController->parentPlayerMovingSpeed : 0;
        float secondsLeft = speed > 0 ? (nextX - at.x - IN_REACH) / speed : 1e9f;
        best = QuarterTurns(plan, secondsLeft);
    }
    // One quarter turn now; the rest once it has ended.
    if (best > 0) Tap(world, frame, nextX);
}

void Bot::AfterFrame() {
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    if (!gm) return;
    if (gm == scene_.Get() && gm->totalTrueCollison > lastPasses_)
        report_.branchesPassed += gm->totalTrueCollison - lastPasses_;
    if (gm == scene_.Get()) lastPasses_ = gm->totalTrueCollison;
    if (gm->GameState() != Ombrel::GameState::GameOver)
        if (Ombrel::ScoreManager* scores = Ombrel::ScoreManager::Instance->Get())
            report_.score = scores->Score();
}

Options BotSessionOptions(const Options& options) {
    Options o = options;
    if (o.dataDir.empty()) o.memoryStore = true;
    return o;
}

StartingStore* PrepareBotStore(platform::Services& services, const Options& options) {
    auto wrapped = std::make_unique<StartingStore>(std::move(services.settings));
    StartingStore* starting = wrapped.get();
    services.settings = std::move(wrapped);
    if (options.level) services.settings->SetInt(Ombrel::LevelManager::PPK_LEVEL, *options.level);
    return starting;
}

int RunBot(const Options& options, std::ostream& out) {
    // A bot run starts from an empty store unless it was given one (--data-dir); either way the
    // replay records what the run started from, so that it plays the same everywhere.
    Options o = BotSessionOptions(options);
    StartingStore* starting = nullptr;
    std::string warning;
    Session session(o, &warning,
                    [&](platform::Services& services) { starting = PrepareBotStore(services, o); });
    if (!warning.empty()) out << "bot: " << warning << "\n";
    Bot bot(SettingsForPolicy(o.botPolicy, o.seed, o.frameTime));
    int64_t frames = o.frames.value_or(DEFAULT_BOT_FRAMES);
    int64_t played = 0;
    while (played < frames && !bot.finished()) {
        bot.BeforeFrame(session.world(), played);
        session.Step(o.frameTime);
        bot.AfterFrame();
        ++played;
    }
    const BotReport& r = bot.report();
    out << "bot: frames " << played << ", branches passed " << r.branchesPassed << ", deaths " << r.deaths
        << ", continues " << r.continues << ", levels completed " << r.levelsCompleted << ", score "
        << r.score << (r.gaveUp ? ", gave up" : "") << "\n";
    if (r.deaths > 0) {
        out << "bot: deaths by cause";
        for (int c = 0; c < DEATH_CAUSES; ++c)
            if (r.deathsByCause[c])
                out << " " << DeathCauseName(static_cast<DeathCause>(c)) << " " << r.deathsByCause[c];
        out << ", unavoidable " << r.unavoidableDeaths << "\n";
    }
    out << session.Summary() << "\n";
    if (!o.record.empty()) {
        Replay replay{o.seed,
                      o.frameTime,
                      played,
                      bot.events(),
                      session.world().StateHash(),
                      o.now,
                      o.level,
                      starting ? starting->startingValues() : std::vector<StoredValue>{}};
        std::ofstream file(o.record);
        WriteReplay(file, replay);
        if (!file) throw ReplayError("cannot write replay " + o.record);
    }
    return 0;
}

}  // namespace app
