#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/ui/TextAlignment.h"

namespace engine {
class Transform;
}

namespace engine::ui {

// A text label placed in the world at its object's transform (a rock's level, a gate's price):
// text (lines split at '\n'), colour, the line height in world units and its alignment around the
// object's position. Optionally drawn bold, with an outline of its own colour and on a rounded
// plate of its own colour (an outline or plate with no alpha is not drawn). So that it stays
// readable it may keep a smallest size on the screen, stay inside the screen's edges, and lift
// itself above someone standing in front of it (a label over a rock the miner stands at).
class WorldText : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float characterSize() const { return characterSize_; }
    TextAlignment alignment() const { return alignment_; }
    const glm::vec4& plateColor() const { return plateColor_; }
    const glm::vec4& outlineColor() const { return outlineColor_; }
    bool bold() const { return bold_; }
    // The smallest line height on the screen, in pixels at a short side of 1080 (scaled with the
    // screen's short side); 0 for none. The transform's own scale still applies on top, so a
    // label grown from nothing still starts at nothing.
    float minLineHeight() const { return minLineHeight_; }
    // Moved inside the screen (with a small margin) while its point is on the screen.
    bool keepOnScreen() const { return keepOnScreen_; }
    // Who must stay visible: while the label's box would lie over the upright from this
    // object's position to `keepClearHeight` metres above it (`keepClearRadius` metres to each
    // side), the label is lifted above it on the screen. None for no lifting.
    const Transform* keepClearOf() const { return keepClearOf_; }
    float keepClearHeight() const { return keepClearHeight_; }
    float keepClearRadius() const { return keepClearRadius_; }

    // How far the painter has lifted the label, in pixels up the screen: it glides there, so a
    // label never jumps.
    float lift() const { return lift_; }
    void SetLift(float pixels) { lift_ = pixels; }

    static void Describe(scene::FieldsOf<WorldText>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

private:
    std::string text_;
    glm::vec4 color_{1.0f};
    float characterSize_ = 0.5f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    glm::vec4 plateColor_{0.0f};
    glm::vec4 outlineColor_{0.0f};
    bool bold_ = false;
    float minLineHeight_ = 0.0f;
    bool keepOnScreen_ = false;
    Transform* keepClearOf_ = nullptr;
    float keepClearHeight_ = 2.0f;
    float keepClearRadius_ = 0.45f;

    float lift_ = 0.0f;
};

}  // namespace engine::ui
