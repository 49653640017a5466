#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

// The rectangle of a UI object, laid out in its parent's rectangle (the nearest ancestor with a
// RectTransform, or the canvas). The anchors are fractions of the parent's rectangle; the
// rectangle spans the anchors plus `sizeDelta`, and its pivot sits at the pivot's point between
// the anchors, moved by `anchoredPosition`. The object's local scale (x, y) scales it, and
// everything below it, about the pivot. Layout is in canvas units with y pointing up, from the
// canvas's bottom-left corner; ScreenRect turns it into drawable pixels, y down.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 anchoredPosition{0.0f};

    // How this rectangle's layout maps to pixels counted up from the screen's bottom edge:
    // pixels = origin + scale * local, where local coordinates have the pivot at (0, 0);
    // `local` is the rectangle in those coordinates.
    struct Placement {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        Rect local;
    };
    Placement Resolve() const;
    // The rectangle in drawable pixels (origin at the top left, y down).
    Rect ScreenRect() const;
    // The canvas this rectangle is laid out in, or null when it is under none.
    Canvas* canvas() const;

    static void Describe(scene::FieldsOf<RectTransform>& f);
};

}  // namespace engine::ui
