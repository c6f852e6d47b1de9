#include "objects/CoinController.h"

#include <cmath>

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "store/CoinManager.h"

namespace Ombrel {

namespace {

void SetRendererOn(engine::GameObject* go, bool on) {
    if (!go) return;
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>(); renderer && renderer->enabled() != on)
        renderer->SetEnabled(on);
}

}  // namespace

void CoinController::Start() {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* manager = world.FindWithTag(Tag::TRUNK_MANAGER))
        gameManager = manager->GetComponent<GameManager>();
    if (!look) look = &gameObject();
    if (bounce) Bounce();
    if (rotate) Rotate();
    // Coins, diamonds, gifts, magnets and shields never hide and keep no colours: their look
    // moves by itself, so there is nothing left to do in any frame.
    if (!Hides()) StopUpdates();
}

void CoinController::OnCloned(const engine::CloneMap& map) {
    for (auto& part : childCube)
        if (engine::GameObject* original = part.Get()) part = map.Map(original);
    if (engine::GameObject* original = look.Get()) look = map.Map(original);
}

void CoinController::Update() {
    if (Hides()) ApplyHiding();
    if (isColorCubes && !cubeColors.empty()) ChangeColor();
}

// ---- hiding ---------------------------------------------------------------------------------

bool CoinController::ShouldHide(const GameManager& gm) const {
    if (isColorCubes) return gm.inColorCubeActive;
    if (isLazerCube) return gm.inLazerCubeActive || gm.isSpeedUpMode;
    if (isBlackCube) return gm.inBlackCubeActive || gm.isSpeedUpMode;
    if (isSpeedCube) return gm.inBlackCubeActive || gm.inLazerCubeActive || gm.isSpeedUpPowerUpVisible;
    return false;
}

void CoinController::SetShown(bool shown) {
    hidden_ = !shown;
    // The parts follow before the item itself.
    if (isLazerCube || isSpeedCube)
        for (auto& part : childCube) SetRendererOn(part.Get(), shown);
    if (isBlackCube)
        for (size_t i = 0; i < transform().childCount(); ++i) {
            engine::GameObject& child = transform().GetChild(i)->gameObject();
            if (&child != look.Get()) {  // the first part other than the look
                child.SetActive(shown);
                break;
            }
        }
    SetRendererOn(look.Get(), shown);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>(); box && box->enabled() != shown)
        box->SetEnabled(shown);
}

void CoinController::ApplyHiding() {
    const GameManager* gm = gameManager.Get();
    if (!gm) return;
    bool hide = ShouldHide(*gm);
    if (hide != hidden_) SetShown(!hide);
}

// ---- motion ---------------------------------------------------------------------------------

engine::LookMotion* CoinController::LookMotion() const {
    engine::GameObject* part = look.Get();
    auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer ? &renderer->motion : nullptr;
}

// Both motions count from the frame before the first, so the first frame already shows one
// frame's turn and rise.
void CoinController::Rotate() {
    if (engine::LookMotion* motion = LookMotion()) {
        motion->spinDegreesPerSecond = SPIN_DEGREES_PER_FRAME * FRAMES_PER_SECOND;
        motion->since = engine::Time::timeAsDouble - engine::Time::deltaTime;
    }
}

void CoinController::Bounce() {
    // Out for half the bounce time, back for the other half, from and to the place the item was
    // put: each cycle ends exactly where it began, so the bob never drifts. An item that is its
    // own look does not bob: its contact volume would move with it.
    engine::LookMotion* motion = LookMotion();
    if (!motion || look.Get() == &gameObject()) return;
    motion->bobHeight = BOUNCE_HEIGHT;
    motion->bobSeconds = BOUNCE_TIME;
    motion->since = engine::Time::timeAsDouble - engine::Time::deltaTime;
}

void CoinController::StopBouncing() {
    stop = true;
    if (engine::LookMotion* motion = LookMotion()) motion->StopBob(engine::Time::timeAsDouble);
}

void CoinController::ChangeColor() {
    engine::GameObject* part = look.Get();
    auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    colorTime_ += engine::Time::deltaTime;
    if (colored_ && colorTime_ < COLOR_SECONDS) return;
    if (colored_) colorIndex_ = (colorIndex_ + 1) % cubeColors.size();
    colorTime_ = 0;
    colored_ = true;
    renderer->OwnMaterial().SetColor(Prop::BASE_COLOR, cubeColors[colorIndex_]);
}

// ---- fly-away -------------------------------------------------------------------------------

void CoinController::GoUp() {
    StopBouncing();
    StartCoroutine(Up());
}

engine::Routine CoinController::Up() {
    engine::Vector3 start = transform().position();
    float t = 0;
    while (t < GO_UP_TIME) {
        t += engine::Time::deltaTime;
        float blend = t / GO_UP_TIME > 1 ? 1 : t / GO_UP_TIME;
        engine::Vector3 at = transform().position();
        at.y = start.y + GO_UP_HEIGHT * blend;
        transform().SetPosition(at);
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    transform().SetPosition({0, 0, 0});
    if (CoinManager* keeper = CoinManager::Instance->Get()) transform().SetParent(&keeper->transform(), true);
}

}  // namespace Ombrel
