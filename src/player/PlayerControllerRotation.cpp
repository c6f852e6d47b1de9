// The figure's turns: the quarter turn of the column (or of the carrier) on a tap, and the
// start-of-run turn of the figure toward +x.
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"
#include "store/SoundManager.h"

namespace Ombrel {

engine::Routine PlayerController::RotateTrunk(engine::Vector3 dir) {
    engine::Ref<engine::GameObject> column;
    if (GameManager* manager = gameManager.Get()) column = &manager->gameObject();
    co_await TurnObject(column, dir);
}

engine::Routine PlayerController::RotatePlayer(engine::Vector3 dir) {
    engine::Ref<engine::GameObject> carrier;
    if (ParentPlayerController* parent = parentPlayerController.Get()) carrier = &parent->gameObject();
    co_await TurnObject(carrier, dir);
}

engine::Routine PlayerController::TurnObject(engine::Ref<engine::GameObject> turned, engine::Vector3 dir) {
    if (isRotatingTrunk || !turned) co_return;
    isRotatingTrunk = true;
    SoundManager::Play(&SoundManager::rotateTrunk);
    float speed = gameManager ? gameManager->trunkRotatingSpeed : 0;
    float angle = 0;
    fixedAngle += rotateAngle;
    // rotateAngle is read afresh every frame: a later tap that flipped its sign ends the loop early.
    if (engine::Vector3::Approximately(dir, engine::Vector3::Right())) {
        while (angle < rotateAngle && turned) {
            float step = speed * engine::Time::deltaTime;
            if (angle + step > rotateAngle) step = rotateAngle - angle;
            turned->transform().Rotate(dir * step, engine::Space::Self);
            angle += step;
            co_await engine::NextFrame();
        }
    } else {
        while (angle > rotateAngle && turned) {
            float step = speed * engine::Time::deltaTime;
            if (angle - step < rotateAngle) step = angle - rotateAngle;
            turned->transform().Rotate(dir * step, engine::Space::Self);
            angle -= step;
            co_await engine::NextFrame();
        }
    }
    // Whatever the steps added up to, the turn ends exactly on the accumulated angle.
    if (turned) turned->transform().SetRotation(engine::Quaternion::Euler(fixedAngle, 0, 0));
    isRotatingTrunk = false;
}

engine::Routine PlayerController::RotatePlayer() {
    float angle = 0;
    for (;;) {
        if (angle >= 90) {
            transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
            co_return;
        }
        float step = engine::Time::deltaTime * START_TURN_SPEED;
        transform().Rotate(engine::Vector3{0, -1, 0}, step, engine::Space::Self);
        angle += step;
        co_await engine::NextFrame();
    }
}

}  // namespace Ombrel
