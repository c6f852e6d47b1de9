#include "objects/CoinController.h"

#include "engine/Physics.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "flow/GameNames.h"
#include "store/CoinManager.h"

namespace Ombrel {

namespace {

void SetRendererOn(engine::GameObject& go, bool on) {
    if (auto* look = go.GetComponent<engine::MeshRenderer>(); look && look->enabled() != on) look->SetEnabled(on);
}

}  // namespace

void CoinController::Start() {
    if (engine::GameObject* manager = engine::World::Current().FindWithTag(Tag::TRUNK_MANAGER))
        gameManager = manager->GetComponent<GameManager>();
    if (bounce) StartCoroutine(Bounce());
    if (rotate) StartCoroutine(Rotate());
    if (isColorCubes && !cubeColors.empty()) StartCoroutine(ChangeColor());
}

void CoinController::OnCloned(const engine::CloneMap& map) {
    for (auto& part : childCube)
        if (engine::GameObject* original = part.Get()) part = map.Map(original);
}

// ---- spinning and hiding --------------------------------------------------------------------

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
        for (auto& part : childCube)
            if (engine::GameObject* p = part.Get()) SetRendererOn(*p, shown);
    if (isBlackCube && transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(shown);
    SetRendererOn(gameObject(), shown);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>(); box && box->enabled() != shown)
        box->SetEnabled(shown);
}

void CoinController::ApplyHiding() {
    const GameManager* gm = gameManager.Get();
    if (!gm) return;
    bool hide = ShouldHide(*gm);
    if (hide != hidden_) SetShown(!hide);
}

engine::Routine CoinController::Rotate() {
    for (;;) {
        ApplyHiding();
        transform().Rotate(engine::Vector3::Up(), SPIN_DEGREES_PER_FRAME, engine::Space::Self);
        co_await engine::NextFrame();
    }
}

// ---- bobbing --------------------------------------------------------------------------------

engine::Routine CoinController::Bounce() {
    // The bob runs out from the column along the item's up axis, in its segment's frame, so a turn
    // of the column carries it round and each cycle starts exactly where the last one ended.
    const float half = BOUNCE_TIME * 0.5f;
    for (;;) {
        engine::Vector3 low = transform().localPosition();
        engine::Vector3 high = low + (transform().localRotation() * engine::Vector3::Up()) * BOUNCE_HEIGHT;
        for (int rising = 1; rising >= 0; --rising) {
            engine::Vector3 from = rising ? low : high;
            engine::Vector3 to = rising ? high : low;
            for (float t = 0; t < half;) {
                if (stop) co_return;
                t += engine::Time::deltaTime;
                transform().SetLocalPosition(engine::Vector3::Lerp(from, to, t / half > 1 ? 1 : t / half));
                co_await engine::NextFrame();
            }
        }
    }
}

// ---- colours and fly-away -------------------------------------------------------------------

engine::Routine CoinController::ChangeColor() {
    auto* look = gameObject().GetComponent<engine::MeshRenderer>();
    if (!look) co_return;
    engine::Material& own = look->OwnMaterial();
    size_t index = 0;
    for (;;) {
        own.SetColor(Prop::BASE_COLOR, cubeColors[index]);
        co_await engine::Wait(COLOR_SECONDS);
        index = (index + 1) % cubeColors.size();
    }
}

void CoinController::GoUp() {
    stop = true;
    StartCoroutine(Up());
}

engine::Routine CoinController::Up() {
    engine::Vector3 start = transform().position();
    engine::Vector3 end = start + engine::Vector3{0, GO_UP_HEIGHT, 0};
    float t = 0;
    while (t < GO_UP_TIME) {
        t += engine::Time::deltaTime;
        float blend = t / GO_UP_TIME > 1 ? 1 : t / GO_UP_TIME;
        engine::Vector3 at = transform().position();
        at.y = start.y + (end.y - start.y) * blend;
        transform().SetPosition(at);
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    transform().SetPosition({0, 0, 0});
    if (CoinManager* keeper = CoinManager::Instance->Get()) transform().SetParent(&keeper->transform(), true);
}

}  // namespace Ombrel
