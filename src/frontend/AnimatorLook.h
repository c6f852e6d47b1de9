#pragma once
// Simple animator states shown as motion: the animator's current state, by its name, becomes a
// scale, a turn or an offset of its object and everything under it (a pulse for "NewScore", a
// shake for a chest's "Reward", a gentle pulse for "activate", a fall for a death, a bob for
// running). States without a motion of their own leave the object as it is.
#include <string_view>

#include "engine/Animation.h"

namespace frontend {

struct AnimatorPose {
    float scale = 1;           // about the object's own position
    float turnDegrees = 0;     // about the screen's axis (z)
    engine::Vector3 offset{};  // in units of the object's own size (1 = its height)
    bool IsRest() const {
        return scale == 1 && turnDegrees == 0 && offset.x == 0 && offset.y == 0 && offset.z == 0;
    }
};

// The pose of a state `elapsed` seconds after it was entered.
AnimatorPose PoseOf(std::string_view state, float elapsed);
// The pose of an animator now (game time), or at a given time.
AnimatorPose PoseOf(const engine::Animator& animator);
AnimatorPose PoseOf(const engine::Animator& animator, float now);

}  // namespace frontend
