/*
 * Forwards a component's calls to the world of its owning object, so they need owner_, which
 * GameObject::Attach sets only after the constructor has run.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

World& Component::world() const { return owner_->world(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored first, so the refresh sees the new value.
    owner_->world().Refresh(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && IsAlive(); }

RoutineId Component::StartRoutine(Routine routine) { return owner_->world().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(RoutineId id) { owner_->world().StopRoutine(id); }

void Component::StopAllRoutines() { owner_->world().StopRoutinesOf(*this); }

}  // namespace engine
