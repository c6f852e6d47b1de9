/*
 * Shakes an object for 2 s, then blows it up in size, as a routine that others can await. It
 * leaves the object enlarged and tilted, so the caller has to hide or reset it.
 */
#include "screens/ShakeAndBurst.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"

namespace Ombrel {

namespace {
constexpr float SHAKE_SECONDS = 2.0f, SHAKE_STEP = 0.07f, SHAKE_DEGREES = 10, SHAKE_MIN = 0.9f,
                SHAKE_MAX = 1.3f;
// The burst stops before its blend is done: 0.15 s of 0.2 s is three quarters, so a box starting
// at scale 1 grows to about 15 at most, not 20.
constexpr float BURST_SECONDS = 0.15f, BURST_BLEND_SECONDS = 0.2f, BURST_SCALE = 20;
}  // namespace

engine::Routine ShakeAndBurst(engine::Ref<engine::GameObject> box) {
    float start = engine::Time::time;
    while (engine::Time::time - start < SHAKE_SECONDS) {
        // Looked up anew on every pass, since the box may be gone after a wait.
        if (engine::GameObject* go = box.Get()) {
            go->transform().SetLocalRotation(
                engine::Quaternion::Euler(0, 0, engine::Random::Range(-SHAKE_DEGREES, SHAKE_DEGREES)));
            // Three separate draws, in this order.
            float x = engine::Random::Range(SHAKE_MIN, SHAKE_MAX);
            float y = engine::Random::Range(SHAKE_MIN, SHAKE_MAX);
            float z = engine::Random::Range(SHAKE_MIN, SHAKE_MAX);
            go->transform().SetLocalScale({x, y, z});
        }
        co_await engine::Wait(SHAKE_STEP);
    }
    start = engine::Time::time;
    // Growth starts from the scale the last shake left, so the size does not jump.
    engine::Vector3 s0 = box ? box->transform().localScale() : engine::Vector3{1, 1, 1};
    const engine::Vector3 big{BURST_SCALE, BURST_SCALE, BURST_SCALE};
    while (engine::Time::time - start < BURST_SECONDS) {
        float f = std::clamp((engine::Time::time - start) / BURST_BLEND_SECONDS, 0.0f, 1.0f);
        if (engine::GameObject* go = box.Get()) go->transform().SetLocalScale(s0 + (big - s0) * f);
        co_await engine::NextFrame();
    }
}

}  // namespace Ombrel
