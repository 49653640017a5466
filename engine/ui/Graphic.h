#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's rectangle: an image or a text label. It has a colour
// and may take the pointer (`raycastTarget`), which stops presses from reaching what lies below,
// the joystick included. Drawn in scene order, so later siblings are on top.
class Graphic : public Component {
public:
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }

    // The rectangle on its object (required by the scene data check).
    RectTransform* rectTransform() const;
    Rect ScreenRect() const;
    Canvas* canvas() const;

    void CheckSceneData(scene::DataCheck& check) const override;

protected:
    // The fields every graphic shares, for the Describe of a derived type.
    template <class G>
    static void DescribeGraphic(scene::FieldsOf<G>& f) {
        f.Field("color", static_cast<glm::vec4 G::*>(&Graphic::color_))
            .Field("raycastTarget", static_cast<bool G::*>(&Graphic::raycastTarget_));
    }

    glm::vec4 color_{1.0f};
    bool raycastTarget_ = false;
};

}  // namespace engine::ui
