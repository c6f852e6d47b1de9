#include "objects/FigurePlace.h"

#include <cmath>
#include <cstdint>

#include "engine/ProgramStatic.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameNames.h"
#include "player/ParentPlayerController.h"
#include "player/PlayerController.h"

namespace Ombrel {

namespace {

// Twice the fastest carrier the level data may ask for.
constexpr float ANY_LEVEL_CLOSING_SPEED = 200;

struct Place {
    int64_t frame = -1;
    FigureNow figure;
    float closingSpeed = ANY_LEVEL_CLOSING_SPEED;
};
engine::ProgramStatic<Place> place{};

}  // namespace

const FigureNow& Figure() {
    Place& p = *place;
    if (p.frame != engine::Time::frameCount) {
        static const engine::TagId PLAYER = engine::Tags::Id(Tag::PLAYER);
        const engine::GameObject* figure = engine::World::Current().FindWithTag(PLAYER);
        p.frame = engine::Time::frameCount;
        p.figure = {};
        if (figure) {
            p.figure.found = true;
            p.figure.at = figure->transform().position();
            p.figure.controller = figure->GetComponent<PlayerController>();
            const ParentPlayerController* carrier =
                p.figure.controller ? p.figure.controller->parentPlayerController.Get() : nullptr;
            p.figure.carrierSpeed = carrier ? carrier->parentPlayerMovingSpeed : 0;
        }
    }
    return p.figure;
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

bool FigureWithin(const engine::Component& item, float reach, double& awayUntil) {
    awayUntil = engine::Time::timeAsDouble;  // without a figure: look again next frame
    const FigureNow& figure = Figure();
    if (!figure.found) return false;
    float away = std::fabs(item.transform().position().x - figure.at.x) - reach;
    if (away <= 0) return true;
    awayUntil += static_cast<double>(away / MostClosingSpeed());
    return false;
}

}  // namespace Ombrel
