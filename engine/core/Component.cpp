/*
 * Forwards a component's requests to its owner's scene and world, so most calls here need the
 * component to be on an object. Routines are started and stopped with the component itself as the
 * key.
 */
#include "engine/core/Component.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    GEM_ASSERT(owner_ != nullptr, "transform() of a component that is on no object yet");
    return owner_->transform();
}

World& Component::world() const {
    GEM_ASSERT(owner_ != nullptr, "world() of a component that is on no object yet");
    return owner_->scene().world();
}

const Time& Component::time() const {
    return world().time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before the component has an owner only the flag is recorded, as there is no scene to sync.
    if (owner_ != nullptr) {
        owner_->scene().Sync(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(this, handle);
}

void Component::StopAllRoutines() {
    world().routines().StopAllOf(this);
}

}  // namespace engine
