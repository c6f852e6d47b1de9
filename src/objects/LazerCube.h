#pragma once
// One laser shot: flies up the column until a branch takes it (a branch of its colour breaks), or
// until it has flown its range, past anything the column can still show.
#include "engine/Component.h"
#include "engine/Math.h"

namespace Ombrel {

class LazerCube : public engine::Component {
public:
    float lazerCubeMovingSpeed = 25;  // units per second (editor data may override)
    engine::Vector3 movingDirection{};
    // Editor data: units a shot flies before it is removed unspent.
    float lazerCubeRange = 30;

    // The direction of flight is always +x, whatever was authored.
    void Start() override;
    void Update() override;

private:
    float flown_ = 0;
};

}  // namespace Ombrel
