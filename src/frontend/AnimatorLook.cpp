#include "frontend/AnimatorLook.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/Time.h"

namespace frontend {

namespace {

bool Has(const std::string& lower, std::string_view word) {
    return lower.find(word) != std::string::npos;
}

constexpr float TAU = 2 * engine::PI;

}  // namespace

AnimatorPose PoseOf(std::string_view state, float t) {
    std::string s(state);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    AnimatorPose p;
    if (t < 0) t = 0;
    if (Has(s, "beckon")) {
        // A slow swell that asks to be pressed: never below its own size, so the button keeps
        // all of the place it answers presses in.
        p.scale = 1 + 0.06f * (0.5f - 0.5f * std::cos(TAU * 0.8f * t));
    } else if (Has(s, "newscore") || Has(s, "pulse") || Has(s, "score")) {
        // One swell and back, quick enough to follow every point scored.
        const float len = 0.3f;
        if (t < len) p.scale = 1 + 0.35f * std::sin(engine::PI * t / len);
    } else if (Has(s, "shake") || Has(s, "reward") || Has(s, "open") || Has(s, "chest")) {
        // A dying rattle, as a chest about to burst.
        const float len = 0.9f;
        if (t < len) {
            float fade = 1 - t / len;
            p.turnDegrees = 12 * std::sin(TAU * 9 * t) * fade;
            p.scale = 1 + 0.12f * std::sin(engine::PI * t / len);
        }
    } else if (Has(s, "deactivate") || Has(s, "idle") || Has(s, "stop")) {
        // at rest
    } else if (Has(s, "activate") || Has(s, "attention") || Has(s, "glow")) {
        p.scale = 1 + 0.07f * std::sin(TAU * 1.5f * t);
    } else if (Has(s, "die") || Has(s, "death") || Has(s, "dead")) {
        float k = std::fmin(t / 0.35f, 1.0f);
        p.turnDegrees = -90 * k;
        p.offset.y = -0.35f * k;
    } else if (Has(s, "run") || Has(s, "play") || Has(s, "walk")) {
        p.offset.y = 0.06f * std::fabs(std::sin(TAU * 2.5f * t));
    } else if (Has(s, "spin") || Has(s, "rotate")) {
        p.turnDegrees = std::fmod(90 * t, 360.0f);
    }
    return p;
}

AnimatorPose PoseOf(const engine::Animator& animator) {
    return PoseOf(animator, engine::Time::time);
}

AnimatorPose PoseOf(const engine::Animator& animator, float now) {
    return PoseOf(animator.currentState(), now - animator.stateStartTime());
}

}  // namespace frontend
