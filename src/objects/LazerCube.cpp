#include "objects/LazerCube.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Ombrel {

void LazerCube::Start() {
    movingDirection = engine::Vector3::Right();
}

void LazerCube::Update() {
    float step = lazerCubeMovingSpeed * engine::Time::deltaTime;
    transform().SetPosition(transform().position() + movingDirection * step);
    // A shot that met no branch of its colour would otherwise fly for ever.
    flown_ += step;
    if (flown_ > lazerCubeRange) engine::Destroy(&gameObject());
}

}  // namespace Ombrel
