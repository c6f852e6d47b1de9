#include "app/Bot.h"
#include "flow/GameNames.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "app/Options.h"
#include "app/Session.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "level/LevelCreationManager.h"
#include "objects/BranchController.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "app/StartingStore.h"
#include "platform/Services.h"
#include "store/DiamondManager.h"
#include "store/LevelManager.h"
#include "store/ScoreManager.h"

namespace app {

namespace {

using engine::Vector3;

// A branch counts as facing the figure when their directions from the column's axis are within
// 45 degrees of each other.
constexpr float FACING_COS = 0.7071f;
// Nearer than this along x, a branch set is in reach of the figure's volume: no turning then.
constexpr float IN_REACH = 0.9f;
constexpr int DEFAULT_BOT_FRAMES = 3600;

struct BranchAhead {
    float x = 0;          // its segment's x
    Vector3 direction{};  // from the column's axis, in the yz plane
    bool ownColor = false;
};

Vector3 Radial(Vector3 p) {
    return Vector3{0, p.y, p.z}.Normalized();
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
        out.push_back({segment->position().x, Radial(centre),
                       engine::Color::Approximately(branch->OwnColor(), playerColor)});
    }
    return out;
}

}  // namespace

Bot::Bot(BotSettings settings) : settings_(settings) {}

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
    }
    switch (gm->GameState()) {
        case Ombrel::GameState::Prepare:
            if (!started_ && frame >= waitUntil_) {
                started_ = true;
                Give(world, frame, "GameManager.StartGame");
            }
            break;
        case Ombrel::GameState::Paused:
            OnDeathScreen(world, frame);
            break;
        case Ombrel::GameState::NewLevel:
            if (!levelUp_) {
                levelUp_ = true;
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

void Bot::OnDeathScreen(engine::World& world, int64_t frame) {
    if (!dead_) {
        dead_ = true;
        ++report_.deaths;
        waitUntil_ = frame + settings_.deathDelayFrames;
        return;
    }
    if (continuing_ || frame < waitUntil_) return;  // the countdown runs
    Ombrel::DiamondManager* diamonds = Ombrel::DiamondManager::Instance->Get();
    Ombrel::GameManager* gm = Ombrel::GameManager::Instance->Get();
    if (report_.continues < settings_.continues && diamonds && gm &&
        diamonds->Diamonds() >= gm->continuePriceDiamonds) {
        continuing_ = true;
        ++report_.continues;
        Give(world, frame, "GameManager.GetContinueGameDiamond");
        return;
    }
    report_.gaveUp = true;
    Give(world, frame, "GameManager.GameOver");
}

void Bot::Steer(engine::World& world, int64_t frame, Ombrel::GameManager& gm) {
    Ombrel::PlayerController* figure = gm.playerController.Get();
    if (!figure || figure->touchDisable || figure->isRotatingTrunk || !figure->playerMat) return;
    if (gm.isSpeedUpMode || gm.isShieldMode) return;  // branches do not kill now
    Vector3 at = figure->transform().position();
    std::vector<BranchAhead> branches =
        LiveBranches(world, figure->playerMat->GetColor(Ombrel::Prop::BASE_COLOR), scratch_);
    // The nearest branch set not yet behind the figure.
    float nextX = 1e30f;
    for (const BranchAhead& b : branches)
        if (b.x > at.x - IN_REACH) nextX = std::min(nextX, b.x);
    if (nextX - at.x < IN_REACH || nextX - at.x > settings_.lookAhead) return;

    Ombrel::LevelCreationManager* column = figure->levelCreationManager.Get();
    bool turnsCarrier = column && column->level && column->level->isRotatePlayer;
    float quarter = engine::Vector3::Approximately(figure->dirRotate, Vector3::Right()) ? 90.0f : -90.0f;
    Vector3 up = Radial(at);
    // How each number of quarter turns ends: 1 a branch of the figure's colour or a free side,
    // -1 a branch of another colour.
    int best = -1;
    for (int k = 0; k < 4 && best < 0; ++k) {
        engine::Quaternion turn = engine::Quaternion::Euler(quarter * static_cast<float>(k), 0, 0);
        Vector3 figureSide = turnsCarrier ? turn * up : up;
        bool meetsWrong = false;
        for (const BranchAhead& b : branches) {
            if (b.x != nextX) continue;
            Vector3 side = turnsCarrier ? b.direction : turn * b.direction;
            if (Facing(side, figureSide) && !b.ownColor) meetsWrong = true;
        }
        if (meetsWrong == settings_.tapWrongly) best = k;
    }
    if (best > 0) Give(world, frame, nullptr);  // one quarter turn now; the rest once it has ended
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
    Session session(o, &warning, [&](platform::Services& services) { starting = PrepareBotStore(services, o); });
    if (!warning.empty()) out << "bot: " << warning << "\n";
    Bot bot;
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
    out << session.Summary() << "\n";
    if (!o.record.empty()) {
        Replay replay{o.seed,  o.frameTime, played, bot.events(), session.world().StateHash(), o.now, o.level,
                      starting ? starting->startingValues() : std::vector<StoredValue>{}};
        std::ofstream file(o.record);
        WriteReplay(file, replay);
        if (!file) throw ReplayError("cannot write replay " + o.record);
    }
    return 0;
}

}  // namespace app
