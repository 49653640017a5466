#pragma once

namespace engine::scene {
class Registry;
}

// The game's panels: the gameplay HUD, the settings panel and the upgrade shop, with their button
// handlers; the UI manager that releases the joystick when a menu opens; the shop's state report;
// the first-move hint, the arrow to the next goal and the camera's framing of the screen.
void RegisterGameUITypes(engine::scene::Registry& registry);
