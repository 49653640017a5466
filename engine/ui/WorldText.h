#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/TextAlignment.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

namespace engine::ui {

// A text label placed in the world at its object's transform (a rock's level, a gate's price):
// text (lines split at '\n'), colour, the line height in world units and its alignment around the
// object's position. Optionally drawn bold and on a rounded plate of its own colour (a plate
// with no alpha is not drawn).
class WorldText : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    float characterSize() const { return characterSize_; }
    TextAlignment alignment() const { return alignment_; }
    const glm::vec4& plateColor() const { return plateColor_; }
    bool bold() const { return bold_; }

    static void Describe(scene::FieldsOf<WorldText>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

private:
    std::string text_;
    glm::vec4 color_{1.0f};
    float characterSize_ = 0.5f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    glm::vec4 plateColor_{0.0f};
    bool bold_ = false;
};

}  // namespace engine::ui
