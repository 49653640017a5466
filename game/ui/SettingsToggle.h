#pragma once

#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

// One sliding switch of the settings panel: the knob that slides and the background picture.
struct SettingsToggle {
    engine::ui::RectTransform* Handle = nullptr;
    engine::ui::Image* BG = nullptr;
    static void Describe(engine::scene::FieldsOf<SettingsToggle>& f);
};
