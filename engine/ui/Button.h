#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ButtonBinding.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform;

// A pressable area: the rectangle of its object. A press that goes down and comes back up on it
// (the UI system decides, topmost first) calls `onClick`. Only buttons that are active and
// enabled take presses.
class Button : public Component {
public:
    const ButtonBinding& onClick() const { return onClick_; }
    // Calls the handler, as a completed press does.
    void Click();

    // While a press holds it, the button and everything under it draw this much smaller, about
    // the button's centre, and their colours this much darker; 1 and 1 show no pressed state.
    float pressedScale = 0.93f;
    float pressedShade = 0.8f;

    RectTransform* rectTransform() const;
    Rect ScreenRect() const;

    static void Describe(scene::FieldsOf<Button>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

private:
    ButtonBinding onClick_;
};

}  // namespace engine::ui
