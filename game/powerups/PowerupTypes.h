#pragma once

namespace engine::scene {
class Registry;
}

// Registers the power-up components with the scene registry.
void RegisterPowerupTypes(engine::scene::Registry& r);
