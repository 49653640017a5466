#pragma once

namespace engine::scene {
class Registry;
}

// The game's panels: the gameplay HUD and the settings panel, with their button handlers.
void RegisterGameUITypes(engine::scene::Registry& registry);
