#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// The root of a UI tree, covering the whole screen. It is laid out at a reference resolution and
// scaled to the screen: the scale factor blends the width and height ratios of screen to
// reference (0 follows the width, 1 the height), so a layout keeps its proportions on any phone.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Canvases draw in ascending order (ties in scene order); the last drawn takes the pointer.
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas rectangle in canvas units: from (0, 0) to the screen size over the scale factor.
    Rect rect() const;
    // The part of rect() inside the screen's safe area (UISystem::safeAreaInsets), in canvas
    // units: what the canvas's children are laid out in, so that no notch covers them.
    Rect safeArea() const;

    static void Describe(scene::FieldsOf<Canvas>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

private:
    glm::vec2 screenSize() const;
};

}  // namespace engine::ui
