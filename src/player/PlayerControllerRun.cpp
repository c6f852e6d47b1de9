// The figure's run: preparation and skin, the distance score, the painting of touched segments in
// the player colour, and the level-end sweep with its growing volume and confetti.
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/Character.h"
#include "store/CharacterManager.h"
#include "store/ScoreManager.h"
#include "store/SoundManager.h"
#include "store/Vibrator.h"

namespace Ombrel {

namespace {

// Milliseconds: one long buzz as the sweep starts, against a short tick for each segment's
// confetti.
constexpr int SWEEP_VIBRATION_MS = 100;
constexpr int CONFETTI_VIBRATION_MS = 5;
// The figure shrinks to this scale on each axis while its parent is lifted by SWEEP_LIFT in local
// units.
constexpr float SWEEP_SCALE = 0.4f;
constexpr float SWEEP_LIFT = 1;
// The sweep volume grows by this many local units per frame second, up to these sizes.
constexpr float SWEEP_GROWTH = 30;
// A side standing exactly on its limit still grows once more. With frames of 1/60 s a step is 0.5,
// so x counted from 0 goes 0.5, 1.0 and so on to 5.0, and settles at 5.5.
constexpr float SWEEP_LIMIT_X = 5, SWEEP_LIMIT_Y = 5, SWEEP_LIMIT_Z = 20;
constexpr float SWEEP_GROWTH_PAUSE = 0.025f;
constexpr float CONFETTI_DELAY = 0.1f;

// Every size change goes through here, so that writing the field and telling physics about the
// collider stay together.
void SetTriggerSize(engine::BoxCollider& collider, engine::Vector3 size) {
    collider.size = size;
    engine::World::Current().physics().MarkMoved(&collider);
}

}  // namespace

// Puts back what a finished run or sweep left behind: skin, facing, score, turn direction,
// attachments and the new-level flag. The score is reset before CountScore starts, so the new run
// counts from a fresh total.
void PlayerController::PrepareGame() {
    ChangePlayerSkin();
    // The start-of-run turn relies on this facing: it takes 90 degrees off the 180 and then sets
    // 90 exactly.
    transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    if (ScoreManager* scores = ScoreManager::Instance->Get()) scores->Reset();
    dirTurn = 1;
    dirRotate = engine::Vector3::Right();
    ShowAttachment(blackCube, false);
    ShowAttachment(colorCube, false);
    ShowAttachment(lazerCube, false);
    changePlayerColor = false;
    // Each call starts another counter, which ends only at GameOver. Two live counters would both
    // add points for the same distance.
    StartCoroutine(CountScore());
    isNewLevel = false;
}

// Copies the look of the current character's renderer onto the figure. When the manager, the
// character or either renderer is missing, it returns before touching anything, so the figure
// keeps its previous look.
void PlayerController::ChangePlayerSkin() {
    CharacterManager* characters = CharacterManager::Instance->Get();
    auto* look = gameObject().GetComponent<engine::MeshRenderer>();
    Character* character = characters ? characters->CurrentCharacter() : nullptr;
    auto* skin = character ? character->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!look || !skin) return;
    look->mesh = skin->mesh;
    // The body is the player colour that branches are compared with: a colour change shows at once.
    look->sharedMaterial = playerMat;
    if (engine::GameObject* accent = characterAccent.Get())
        if (auto* part = accent->GetComponent<engine::MeshRenderer>())
            part->sharedMaterial = skin->sharedMaterial;
}

// Sums speed times frame time and gives one point each time the sum reaches SCORE_INTERVAL.
// GameOver ends the routine for good, while any other state, or a figure that is not running, only
// pauses it with the distance kept.
engine::Routine PlayerController::CountScore() {
    float distance = 0;
    for (;;) {
        GameManager* manager = gameManager.Get();
        if (manager && manager->GameState() == GameState::GameOver) co_return;
        // The score follows the carrier's set speed, so it counts on while a branch holds the carrier.
        if (manager && manager->GameState() == GameState::Playing && isPlayerRunning) {
            if (ParentPlayerController* carrier = parentPlayerController.Get())
                distance += carrier->parentPlayerMovingSpeed * engine::Time::deltaTime;
            if (distance >= SCORE_INTERVAL) {
                if (ScoreManager* scores = ScoreManager::Instance->Get()) scores->AddScore(1);
                distance = 0;  // the excess is dropped: at most one point per frame
            }
        }
        co_await engine::NextFrame();
    }
}

// Shared body of the delayed painting. The segment can disappear during the wait, so it is held as
// a Ref and resolved only afterwards; a raw pointer taken before the wait could dangle.
engine::Routine PlayerController::PaintAfter(float delay, engine::Ref<engine::BoxCollider> other) {
    co_await engine::Wait(delay);
    engine::BoxCollider* segment = other.Get();
    if (!segment) co_return;  // released by the conveyor meanwhile
    if (auto* renderer = segment->gameObject().GetComponent<engine::MeshRenderer>())
        renderer->sharedMaterial = playerMat;
    // Has to follow the painting: while isNewLevel is set, it replaces the player colour just
    // applied with trunkMat. In a normal run it changes nothing.
    ControlTrunkMat(other);
}

// The normal, low and max speed variants differ only in how long they wait before the segment is
// painted.
engine::Routine PlayerController::NormalSpeedChangeTrunkMat(engine::Ref<engine::BoxCollider> other) {
    co_await PaintAfter(NORMAL_SPEED_PAINT_DELAY, other);
}

engine::Routine PlayerController::LowSpeedChangeTrunkMat(engine::Ref<engine::BoxCollider> other) {
    co_await PaintAfter(LOW_SPEED_PAINT_DELAY, other);
}

engine::Routine PlayerController::MaxSpeedChangeTrunkMat(engine::Ref<engine::BoxCollider> other) {
    co_await PaintAfter(MAX_SPEED_PAINT_DELAY, other);
}

// isNewLevel is read when the paint lands, not when the segment was touched. A paint still waiting
// when the sweep begins therefore ends in trunkMat too.
void PlayerController::ControlTrunkMat(const engine::Ref<engine::BoxCollider>& other) {
    engine::BoxCollider* segment = other.Get();
    if (!isNewLevel || !segment) return;
    if (auto* renderer = segment->gameObject().GetComponent<engine::MeshRenderer>())
        renderer->sharedMaterial = trunkMat;
}

// Switches from running to the level-end sweep: input and running stop first, then the figure is
// posed and its trigger volume starts to grow. PrepareGame later clears isNewLevel.
void PlayerController::NewLevelGamePrepare() {
    isPlayerRunning = false;
    touchDisable = true;
    isNewLevel = true;
    if (GameManager* manager = gameManager.Get()) manager->NewLevelGame();
    // Both animators, the figure's and its parent's, go off before the position and scale are set,
    // so that a playing animation cannot write over the pose.
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (engine::Transform* parent = transform().parent()) {
        if (auto* animator = parent->gameObject().GetComponent<engine::Animator>())
            animator->SetEnabled(false);
        parent->SetLocalPosition({0, SWEEP_LIFT, 0});
    }
    transform().SetLocalScale({SWEEP_SCALE, SWEEP_SCALE, SWEEP_SCALE});
    // The volume collapses to an empty size here and stays so until ScaleColliderPlayer applies
    // its first step after the pause.
    if (auto* volume = gameObject().GetComponent<engine::BoxCollider>()) SetTriggerSize(*volume, {});
    StartCoroutine(ScaleColliderPlayer());
    SoundManager::Play(&SoundManager::newLevel);
    if (confetiPartical) {
        // Two bursts are spawned at the same spot, which doubles the confetti.
        for (int i = 0; i < 2; ++i)
            engine::Instantiate(*confetiPartical, transform().position(), engine::Quaternion::Identity());
    }
    Vibrator::Vibrate(SWEEP_VIBRATION_MS);
}

// The loop has no exit of its own: once all sides are past their limits it keeps applying the same
// size. A pass lasts the pause plus a frame but grows by one frame's time only, so the volume
// grows more slowly than SWEEP_GROWTH per real second.
engine::Routine PlayerController::ScaleColliderPlayer() {
    for (;;) {
        // Each side grows until it first passes its limit; the growth follows the frame time.
        float grow = SWEEP_GROWTH * engine::Time::deltaTime;
        if (colliderSizeX <= SWEEP_LIMIT_X) colliderSizeX += grow;
        if (colliderSizeY <= SWEEP_LIMIT_Y) colliderSizeY += grow;
        // The sides stop independently. With a step of 0.5 from 0, x and y are done after 11
        // passes, while z needs 41 to reach 20.5.
        if (colliderSizeZ <= SWEEP_LIMIT_Z) colliderSizeZ += grow;
        co_await engine::Wait(SWEEP_GROWTH_PAUSE);
        // The collider is looked up again after each wait, so a removed one is skipped while the
        // sizes keep counting.
        if (auto* volume = gameObject().GetComponent<engine::BoxCollider>())
            SetTriggerSize(*volume, {colliderSizeX, colliderSizeY, colliderSizeZ});
        co_await engine::NextFrame();
    }
}

// The position is read after the delay, so the confetti appears one unit above where the segment
// is by then. A segment gone by that time gives neither confetti nor vibration; a missing confetti
// prefab still vibrates.
engine::Routine PlayerController::InstateTrunkConfeti(engine::Ref<engine::BoxCollider> other) {
    co_await engine::Wait(CONFETTI_DELAY);
    engine::BoxCollider* segment = other.Get();
    if (!segment) co_return;
    if (confetiPartical)
        engine::Instantiate(*confetiPartical, segment->transform().position() + engine::Vector3{0, 1, 0},
                            engine::Quaternion::Identity());
    Vibrator::Vibrate(CONFETTI_VIBRATION_MS);
}

}  // namespace Ombrel
