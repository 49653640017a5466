#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;

// Advances the playing ParticleSystems of the world's scene by the frame's game time, so bursts
// stand still while the time scale is 0. A system is on its list only from Play() until its burst
// ends (or it stops being active), so systems with nothing to show cost nothing per frame. The
// runtime adds it to the tweens phase, after the tweens, and provides it as a World service; it
// steps headless runs too, where nothing is drawn.
class ParticleStepper final : public FrameSystem {
public:
    void Step(World& world) override;

    // Called by active systems as their burst starts, and as they stop being active or playing.
    void Wake(ParticleSystem& system);
    void Drop(ParticleSystem& system);

    // Systems the next step advances.
    std::size_t playingCount() const { return playing_.size(); }

private:
    std::vector<ParticleSystem*> playing_;
};

}  // namespace engine
