#pragma once

namespace engine::scene {
class Registry;
}

namespace engine::ui {

// Registers the UI widgets that scene data can name: Canvas, RectTransform, Image, Text, Button,
// WorldText and Joystick.
void RegisterUITypes(scene::Registry& registry);

}  // namespace engine::ui
