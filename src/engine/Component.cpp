/*
 * Passes a component's switching, sleeping and routine requests on to the current World and its
 * scheduler. For a template, or a component without an owner, switching only stores the flag, and
 * sleeps and new routines are ignored.
 */
#include "engine/Component.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before Awake only the flag changes; the World is not told about a component that has not
    // awoken.
    if (owner_ && !owner_->isTemplate() && awoken_) World::Current().RefreshEnabled(this);
}

void Component::SleepUntil(double gameTime) {
    if (owner_ && !owner_->isTemplate()) World::Current().SleepUpdate(*this, gameTime);
}

void Component::WakeUp() {
    // Minus infinity lies before every game time, so no frame is skipped.
    SleepUntil(-std::numeric_limits<double>::infinity());
}

void Component::StopUpdates() {
    if (owner_ && !owner_->isTemplate()) World::Current().DropUpdates(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // A switched-off or removed component cannot own a routine (it would never be resumed).
    if (!owner_ || destroyed_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return {};
    return World::Current().scheduler().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    World::Current().scheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
    World::Current().scheduler().StopAll(this);
}

}  // namespace engine
