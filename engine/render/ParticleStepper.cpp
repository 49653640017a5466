/*
 * Hands the same frame delta to each active particle system; one that is not playing ignores it.
 */
#include "engine/render/ParticleStepper.h"

#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleStepper::Step(World& world) {
    const float seconds = world.time().deltaTime();
    for (ParticleSystem* system : world.scene().Active<ParticleSystem>()) {
        system->Advance(seconds);
    }
}

}  // namespace engine
