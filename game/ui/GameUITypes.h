#pragma once

namespace engine::scene {
class Registry;
}

// The game's panels: the gameplay HUD and the settings panel, with their button handlers, and the
// UI manager that releases the joystick when a menu opens.
void RegisterGameUITypes(engine::scene::Registry& registry);
