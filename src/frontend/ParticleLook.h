#pragma once
// Particle systems drawn as small cubes: a burst flies apart from its object in one colour and
// shrinks away; confetti shoots up in many colours, tumbles and falls. The pieces follow from the
// system's identity and the time since it started playing, so nothing random is drawn from the
// game's generator and a frame can be drawn again identically.
#include <vector>

#include "engine/Animation.h"
#include "frontend/Mat4.h"

namespace frontend {

// One piece of a particle system: a small cube placed, turned and sized by its model matrix.
struct ParticlePiece {
    Mat4 model;
    engine::Color color;
};

// Pieces of a system started at `origin`, `elapsed` seconds ago, lasting `duration`; `seed` tells
// one system from another.
void BurstPieces(engine::Vector3 origin, engine::Color color, float elapsed, float duration, uint64_t seed,
                 std::vector<ParticlePiece>& out);
void ConfettiPieces(engine::Vector3 origin, float elapsed, float duration, uint64_t seed,
                    std::vector<ParticlePiece>& out);

// The pieces of a playing system at time now, in `color` (its material's colour).
void PiecesOf(const engine::ParticleSystem& system, engine::Color color, float now,
              std::vector<ParticlePiece>& out);

}  // namespace frontend
