#pragma once
// What moves only in the picture, shared by the desktop and browser hosts: the death's jolt of
// the drawn view and its slow moment (the look's clock), and the particles of the game's look
// events. The game never hears of any of it.
#include <vector>

#include "engine/Time.h"
#include "frontend/CameraView.h"
#include "frontend/DeathSlowdown.h"
#include "frontend/Particles.h"
#include "frontend/UiRenderer.h"

namespace frontend {

class PictureMotion {
public:
    // The figure died now: the view jolts and the moment plays slowly.
    void Death() {
        shake_.Start(engine::Time::timeAsDouble);
        slowdown_.Start(engine::Time::timeAsDouble);
    }
    // The look's clock now (game time but for a death's slow moment).
    double LookTime() const { return slowdown_.LookTime(engine::Time::timeAsDouble); }
    // The camera's view as drawn now (with the jolt); remembered for the particles.
    CameraView Drawn(const CameraView& view, int width, int height) {
        view_ = shake_.Apply(view, LookTime(), width, height);
        return view_;
    }
    // Starts the particles of the waiting look events and draws the live ones in one batch.
    void DrawParticles(UiRenderer& renderer, const UiLayout& ui, const SpriteAtlas* sprites, int width,
                       int height);
    const Particles& particles() const { return particles_; }

private:
    CameraShake shake_;
    DeathSlowdown slowdown_;
    Particles particles_;
    CameraView view_;
    std::vector<UiQuad> quads_;
};

}  // namespace frontend
