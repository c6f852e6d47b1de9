#include "objects/FigurePlace.h"

#include <cmath>
#include <cstdint>

#include "engine/ProgramStatic.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameNames.h"

namespace Ombrel {

namespace {

// Twice the fastest carrier the level data may ask for.
constexpr float ANY_LEVEL_CLOSING_SPEED = 200;

struct Place {
    int64_t frame = -1;
    bool found = false;
    float x = 0;
    float closingSpeed = ANY_LEVEL_CLOSING_SPEED;
};
engine::ProgramStatic<Place> place{};

}  // namespace

bool FigureX(float& x) {
    Place& p = *place;
    if (p.frame != engine::Time::frameCount) {
        static const engine::TagId PLAYER = engine::Tags::Id(Tag::PLAYER);
        const engine::GameObject* figure = engine::World::Current().FindWithTag(PLAYER);
        p.frame = engine::Time::frameCount;
        p.found = figure != nullptr;
        p.x = figure ? figure->transform().position().x : 0;
    }
    x = p.x;
    return p.found;
}

float MostClosingSpeed() {
    return place->closingSpeed;
}

void SetMostClosingSpeed(float unitsPerSecond) {
    // Never zero or less, or nothing far would ever look again.
    place->closingSpeed =
        std::isfinite(unitsPerSecond) && unitsPerSecond > 1 ? unitsPerSecond : ANY_LEVEL_CLOSING_SPEED;
}

float ClosingSpeedBound(float topSpeed) {
    // Only an item that stands still sleeps (a pulled one looks every frame), so only the carrier
    // closes the gap: at its top speed, with half again for a speed ramp's overshoot and rounding.
    return 1.5f * topSpeed;
}

bool FigureReach::Look(const engine::Component& item, float reach, float closingSpeed) {
    float figureX = 0;
    if (!FigureX(figureX)) return false;
    float away = std::fabs(item.transform().position().x - figureX) - reach;
    if (away <= 0) return true;
    awayUntil_ = engine::Time::timeAsDouble + static_cast<double>(away / closingSpeed);
    awayReach_ = reach;
    return false;
}

}  // namespace Ombrel
