#pragma once

namespace engine::scene {
class Registry;
}

// Registers the power-up components with the scene registry.
void RegisterLootTypes(engine::scene::Registry& r);
