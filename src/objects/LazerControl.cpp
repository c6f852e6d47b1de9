/*
 * Runs one activation as two nested routines: the outer paces the volleys and then reports the end
 * to the game manager, while the inner turns the attachment and spawns the shots. Start must have
 * set the turn per volley before the first one.
 */
#include "objects/LazerControl.h"

#include "engine/World.h"
#include "flow/GameManager.h"
#include "store/SoundManager.h"
#include "store/Vibrator.h"

namespace Ombrel {

namespace {
constexpr int VOLLEY_VIBRATION_MS = 10;

void Shoot(const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::GameObject>& anchor) {
    if (!prefab || !anchor) return;
    engine::Instantiate(*prefab, anchor->transform().position(), anchor->transform().rotation());
}
}  // namespace

void LazerControl::Start() {
    rotateAngle = 90;
    dirRotate = engine::Vector3::Right();
}

void LazerControl::CallAutoRotateAndShotLazer() {
    StartCoroutine(AutoRotateAndShotLazer());
}

engine::Routine LazerControl::AutoRotateAndShotLazer() {
    // With the flag clear the routine ends here, without firing or switching the object off.
    if (!gameManager || !gameManager->inLazerCubeActive) co_return;
    co_await engine::Wait(FIRST_VOLLEY_DELAY);
    for (int volley = 1; volley <= VOLLEYS; ++volley) {
        StartCoroutine(RotateLazer(dirRotate));
        Vibrator::Vibrate(VOLLEY_VIBRATION_MS);
        // The last volley has no pause after it, so the waits total 0.2 + 3 * 0.1 = 0.5 seconds.
        if (volley < VOLLEYS) co_await engine::Wait(VOLLEY_PAUSE);
    }
    if (GameManager* manager = gameManager.Get()) manager->SpecialCubeEnded(&GameManager::inLazerCubeActive);
    gameObject().SetActive(false);
}

engine::Routine LazerControl::RotateLazer(engine::Vector3 /*dir*/) {
    SoundManager::Play(&SoundManager::rotateTrunk);
    fixedAngle += rotateAngle;
    transform().SetRotation(engine::Quaternion::Euler(fixedAngle, 0, 0));
    InstatiateLazerCube();
    // The volleys stand at 90, 180, 270 and 360; restarting from 0, the same orientation as 360,
    // keeps the sum from growing over activations.
    if (fixedAngle >= 360) fixedAngle = 0;
    co_await engine::NextFrame();
}

void LazerControl::InstatiateLazerCube() {
    Shoot(topLazerPrefab, topLazer);
    Shoot(bottomLazerPrefab, bottomLazer);
    Shoot(leftLazerPrefab, leftLazer);
    Shoot(rightLazerPrefab, rightLazer);
}

}  // namespace Ombrel
