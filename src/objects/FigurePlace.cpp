#include "objects/FigurePlace.h"

#include <cmath>
#include <cstdint>

#include "engine/ProgramStatic.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "flow/GameNames.h"

namespace Ombrel {

namespace {

struct Place {
    int64_t frame = -1;
    bool found = false;
    float x = 0;
};
engine::ProgramStatic<Place> place{};

}  // namespace

bool FigureX(float& x) {
    Place& p = *place;
    if (p.frame != engine::Time::frameCount) {
        const engine::GameObject* figure = engine::World::Current().FindWithTag(Tag::PLAYER);
        p.frame = engine::Time::frameCount;
        p.found = figure != nullptr;
        p.x = figure ? figure->transform().position().x : 0;
    }
    x = p.x;
    return p.found;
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
