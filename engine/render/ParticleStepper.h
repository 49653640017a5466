#pragma once

#include "engine/core/World.h"

namespace engine {

// Advances every active ParticleSystem of the world's scene (from the scene's index) by the
// frame's game time, so bursts stand still while the time scale is 0. The runtime adds it to the
// tweens phase, after the tweens; it steps headless runs too, where nothing is drawn.
class ParticleStepper final : public FrameSystem {
public:
    void Step(World& world) override;
};

}  // namespace engine
