#include "engine/render/ParticleStepper.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleStepper::Step(World& world) {
    const float seconds = world.time().deltaTime();
    // Each burst moves on its own: the order of the list is of no account to what is seen.
    std::size_t kept = 0;
    for (ParticleSystem* system : playing_) {
        system->Advance(seconds);
        if (system->isPlaying()) {
            playing_[kept++] = system;
        } else {
            system->stepper_ = nullptr;
        }
    }
    playing_.resize(kept);
}

void ParticleStepper::Wake(ParticleSystem& system) {
    if (system.stepper_ == nullptr) {
        system.stepper_ = this;
        playing_.push_back(&system);
    }
}

void ParticleStepper::Drop(ParticleSystem& system) {
    if (system.stepper_ == this) {
        system.stepper_ = nullptr;
        playing_.erase(std::find(playing_.begin(), playing_.end(), &system));
    }
}

}  // namespace engine
