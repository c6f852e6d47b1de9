#include "objects/BranchController.h"
#include "flow/GameNames.h"

#include <algorithm>
#include <cmath>

#include "engine/LookEvents.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "objects/BlackCubeControl.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/SoundManager.h"
#include "store/Vibrator.h"

namespace Ombrel {

namespace {

constexpr float BURST_LIFETIME = 0.5f;
constexpr float CRUMBLE_PAUSE = 0.01f;
constexpr float RECOLOUR_PAUSE = 0.005f;
constexpr float PULL_PAUSE = 0.075f;
constexpr int PASS_VIBRATION_MS = 60;
constexpr int RECOLOUR_VIBRATION_MS = 10;
// How near along x (units, either way) the figure's volume comes to a branch it meets.
constexpr float CONTACT_REACH = 1.0f;
constexpr float LOOK_REACH = 0.6f;  // halfway out along the branch (its cubes reach 0.05 .. 1.25)

void PlayHavoc() {
    SoundManager::Play(&SoundManager::havocSound);
}

engine::Color ColorOf(const engine::Material* material) {
    return material ? material->GetColor(Prop::BASE_COLOR) : engine::Color{};
}

engine::MeshRenderer* RendererOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = object.Get();
    return go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

void BranchController::Start() {
    isCollisionControl = true;
    if (engine::GameObject* manager = engine::World::Current().FindWithTag(Tag::TRUNK_MANAGER))
        gameManager = manager->GetComponent<GameManager>();
    if (GameManager* manager = gameManager.Get()) {
        if (PlayerController* figure = manager->playerController.Get()) {
            blackCube = figure->blackCube;
            // The player colour is the figure's material; a template may leave it to the figure.
            if (!playerMat) playerMat = figure->playerMat;
        }
    }
    if (!colorSwipeMaterial.empty())
        currentSwipeMaterial = colorSwipeMaterial[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(colorSwipeMaterial.size())))];
    // The level builder sets the swipe mode before a set's first frame; a set without it never
    // swipes, so its routine would only wake every frame for nothing.
    if (isColorSwipeMode) StartCoroutine(ChangeColorSwipe());
}

void BranchController::OnCloned(const engine::CloneMap& map) {
    for (auto& cube : branchCube)
        if (engine::GameObject* original = cube.Get()) cube = map.Map(original);
}

engine::Color BranchController::OwnColor() const {
    const auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    return ColorOf(renderer ? renderer->material() : nullptr);
}

void BranchController::OnTriggerEnter(engine::BoxCollider& other) {
    engine::GameObject& go = other.gameObject();
    GameManager* manager = gameManager.Get();
    // A branch the colour box has turned is the figure's colour from the box's contact on: the
    // figure passes it even when it arrives before the rebuild has finished.
    if (isRecolouring_ &&
        (go.CompareTag(Tag::PLAYER) || (go.CompareTag(Tag::SHIELD) && manager && manager->isShieldMode)))
        FinishRecolour();
    if (!isCollisionControl) return;
    if (go.CompareTag(Tag::SHIELD) && manager && manager->isShieldMode) {
        SwitchOffCollider();
        manager->AddSmashedBranch();
        BranchAndPlayerColorControl();
    } else if (go.CompareTag(Tag::PLAYER)) {
        if (manager && manager->isSpeedUpMode) {
            manager->AddSmashedBranch();
            SwitchOffCollider();
        }
        BranchAndPlayerColorControl();
    }
    if (go.CompareTag(Tag::LAZER_BOX)) {
        auto* shot = go.GetComponent<engine::MeshRenderer>();
        if (engine::Color::Approximately(ColorOf(shot ? shot->material() : nullptr), OwnColor())) {
            isCollisionControl = false;
            PlayHavoc();
            PostLook(Look::PASS);
            if (manager) manager->AddCorrectPass();
            StartCoroutine(DestroyBranch());
        }
        engine::Destroy(&go);  // the shot is spent whether it matched or not
    }
    if (go.CompareTag(Tag::COLOR_BOX)) {
        isCollisionControl = false;
        isColorBoxSwipeControl = true;
        isRecolouring_ = true;
        PlayHavoc();
        TakeFigureColor();
        StartCoroutine(HideColorCube());
    }
}

void BranchController::TakeFigureColor() {
    auto* own = gameObject().GetComponent<engine::MeshRenderer>();
    if (!own) return;
    engine::Color figure = ColorOf(playerMat);
    for (engine::Material* candidate : {blueBranchMat, greenBranchMat, orangeBranchMat, yellowBranchMat}) {
        if (candidate && engine::Color::Approximately(figure, ColorOf(candidate))) {
            own->sharedMaterial = candidate;
            return;
        }
    }
}

void BranchController::FinishRecolour() {
    isRecolouring_ = false;  // the rebuild routines see this and stop
    auto* own = gameObject().GetComponent<engine::MeshRenderer>();
    engine::Material* material = own ? own->sharedMaterial : nullptr;
    for (auto& cube : branchCube) {
        if (auto* r = RendererOf(cube)) {
            r->sharedMaterial = material;
            r->SetEnabled(true);
        }
    }
    // The figure is already at the branch: it must not be held by it while it crumbles.
    SwitchOffCollider();
    isCollisionControl = true;
}

void BranchController::BranchAndPlayerColorControl() {
    isCollisionControl = false;
    PlayHavoc();
    playerMatColor = ColorOf(playerMat);
    branchMatColor = OwnColor();
    // A wrong colour kills the figure unless a power-up protects it; the branch crumbles anyway.
    bool passed = engine::Color::Approximately(playerMatColor, branchMatColor);
    PostLook(passed ? Look::PASS : Look::SMASH);
    if (GameManager* manager = gameManager.Get(); passed && manager) manager->AddCorrectPass();
    StartCoroutine(DestroyBranch());
    if (passed) Vibrator::Vibrate(PASS_VIBRATION_MS);
}

void BranchController::PostLook(const char* kind) const {
    // Halfway along the branch, where the figure (or the shot) goes through it.
    engine::LookEvents::Post({kind, transform().TransformPoint({0, 0, LOOK_REACH}), OwnColor(), ""});
}

void BranchController::SwitchOffCollider() {
    if (auto* collider = gameObject().GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
}

void BranchController::Burst(engine::Vector3 at, engine::Color color) {
    if (destroyedParticleMat) destroyedParticleMat->SetColor(Prop::BASE_COLOR, color);
    if (!destroyedParticle) return;
    engine::GameObject& burst = engine::Instantiate(*destroyedParticle, at, engine::Quaternion::Identity());
    engine::Destroy(&burst, BURST_LIFETIME);
}

void BranchController::callDestroyBranch() {
    StartCoroutine(DestroyBranch());
}

engine::Routine BranchController::DestroyBranch() {
    isCrumbling_ = true;
    // Two cubes go every pause, with one burst per pair.
    for (size_t i = 0; i < branchCube.size(); ++i) {
        engine::GameObject* cube = branchCube[i].Get();
        if (i % 2 == 1) {
            if (cube) engine::Destroy(cube);
            continue;
        }
        if (cube) {
            Burst(cube->transform().position(), OwnColor());
            engine::Destroy(cube);
        }
        co_await engine::Wait(CRUMBLE_PAUSE);
    }
    engine::Destroy(&gameObject());
}

engine::Routine BranchController::ChangeColorSwipe() {
    for (;;) {
        if (!isColorSwipeMode || isColorBoxSwipeControl) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Material* first = isColorSwipeControl ? branchMat : currentSwipeMaterial;
        engine::Material* second = isColorSwipeControl ? currentSwipeMaterial : branchMat;
        size_t n = branchCube.size();
        for (size_t j = 0; j + 12 < n; ++j) {
            if (auto* r = RendererOf(branchCube[j])) r->sharedMaterial = first;
            if (auto* r = RendererOf(branchCube[n - 1 - j])) r->sharedMaterial = second;
        }
        // The own colour follows the pattern, so the colour test sees what the cubes show.
        if (auto* own = gameObject().GetComponent<engine::MeshRenderer>()) own->sharedMaterial = first;
        co_await engine::Wait(SWIPE_PERIOD);
        // No flip the figure could not react to: a branch it is about to meet keeps its colours.
        while (FigureWithinReactionWindow()) co_await engine::NextFrame();
        isColorSwipeControl = usePlayerMat ? true : !isColorSwipeControl;
        co_await engine::NextFrame();
    }
}

bool BranchController::FigureWithinReactionWindow() const {
    if (!(swipeReactionTime > 0)) return false;
    GameManager* manager = gameManager.Get();
    engine::GameObject* carrier = manager ? manager->parentPlayer.Get() : nullptr;
    auto* motion = carrier ? carrier->GetComponent<ParentPlayerController>() : nullptr;
    if (!motion) return false;
    float ahead = transform().position().x - carrier->transform().position().x;
    float window = CONTACT_REACH + swipeReactionTime * motion->parentPlayerMovingSpeed;
    return ahead > -CONTACT_REACH && ahead < window;
}

engine::Routine BranchController::HideColorCube() {
    for (size_t i = 0; i < branchCube.size(); ++i) {
        if (engine::GameObject* cube = branchCube[i].Get()) {
            if (auto* r = cube->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
            Burst(cube->transform().position(), OwnColor());
        }
        Vibrator::Vibrate(RECOLOUR_VIBRATION_MS);
        co_await engine::Wait(RECOLOUR_PAUSE);
        if (!isRecolouring_) co_return;  // the figure met the branch meanwhile
    }
    // The own colour was taken at the box's contact.
    auto* own = gameObject().GetComponent<engine::MeshRenderer>();
    StartCoroutine(ChangeColorCube(own ? own->sharedMaterial : nullptr));
}

engine::Routine BranchController::ChangeColorCube(engine::Material* newCurrentMat) {
    size_t n = branchCube.size();
    for (size_t i = 0; i < n; ++i) {
        if (engine::GameObject* cube = branchCube[n - 1 - i].Get()) {
            if (auto* r = cube->GetComponent<engine::MeshRenderer>()) {
                r->sharedMaterial = newCurrentMat;
                r->SetEnabled(true);
            }
        }
        // The burst stands at cube i while cube 23 - i is rebuilt.
        if (engine::GameObject* at = branchCube[i].Get())
            Burst(at->transform().position(), ColorOf(newCurrentMat));
        co_await engine::Wait(RECOLOUR_PAUSE);
        if (!isRecolouring_) co_return;  // the figure met the branch meanwhile
    }
    isRecolouring_ = false;
    isCollisionControl = true;
}

void BranchController::WaitForBlackHoleMode() {
    isCollisionControl = false;
    engine::GameObject* hole = blackCube.Get();
    if (!hole) return;
    float apart = std::fabs(transform().position().x - hole->transform().position().x);
    if (apart > BLACK_HOLE_REACH) return;
    if (isCrumbling_) {
        // Already breaking up (a laser shot got there first): none of its cubes will reach the hole.
        for (size_t i = 0; i < branchCube.size(); ++i) CubeLostToHole();
        return;
    }
    // The pull outlasts the segment, which the conveyor may remove before the last cube has flown:
    // the branch leaves it, and goes once its cubes are gone.
    transform().SetParent(nullptr, true);
    StartCoroutine(SelectBranchCube());
}

void BranchController::CubeLostToHole() {
    if (engine::GameObject* hole = blackCube.Get())
        if (auto* control = hole->GetComponentInChildren<BlackCubeControl>()) control->CubeLost();
}

engine::Routine BranchController::SelectBranchCube() {
    for (size_t i = 0; i < branchCube.size(); ++i) {
        if (branchCube[i]) {
            StartCoroutine(MoveToBlackHole(static_cast<int>(i)));
        } else {
            CubeLostToHole();  // gone before its turn: the hole must not wait for it
        }
        co_await engine::Wait(PULL_PAUSE);
    }
    while (
        std::any_of(branchCube.begin(), branchCube.end(), [](const auto& c) { return static_cast<bool>(c); }))
        co_await engine::NextFrame();
    engine::Destroy(&gameObject());
}

engine::Routine BranchController::MoveToBlackHole(int i) {
    engine::Ref<engine::GameObject> cube = branchCube[static_cast<size_t>(i)];
    // A flying cube is caught by the hole's volume, so it needs a volume of its own.
    if (engine::GameObject* c = cube.Get(); c && !c->GetComponent<engine::BoxCollider>())
        c->AddComponent<engine::BoxCollider>().isTrigger = true;
    // A swallowed cube never comes back, so the pull ends with it.
    while (engine::GameObject* c = cube.Get()) {
        if (engine::GameObject* hole = blackCube.Get()) {
            engine::Vector3 at = c->transform().position();
            engine::Vector3 gap = hole->transform().position() - at;
            float step = BLACK_HOLE_PULL_SPEED * engine::Time::deltaTime;
            // A cube that would pass the hole in this frame stops in it, so the hole catches it;
            // one that reaches a hole already closed vanishes.
            if (gap.Magnitude() <= step) {
                c->transform().SetPosition(hole->transform().position());
                if (!hole->activeInHierarchy()) engine::Destroy(c);
            } else {
                c->transform().SetPosition(at + gap.Normalized() * step);
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Ombrel
