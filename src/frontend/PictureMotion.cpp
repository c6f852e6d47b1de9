/*
 * Waiting events are drained even when nothing is alive. Spawning and building share one clock
 * reading and the view Drawn stored last, so Drawn must run first.
 */
#include "frontend/PictureMotion.h"

namespace frontend {

void PictureMotion::DrawParticles(UiRenderer& renderer, const UiLayout& ui, const SpriteAtlas* sprites, int w,
                                  int h) {
    const double now = LookTime();
    engine::LookEvents::Drain([&](const engine::LookEvent& e) { particles_.Spawn(e, view_, ui, now, w, h); });
    if (particles_.alive() == 0) return;
    quads_.clear();
    particles_.Build(quads_, view_, ui, sprites, now, w, h);
    renderer.Draw(quads_, w, h);
}

}  // namespace frontend
