#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace engine::ui {

// A text label in a rectangle: its text, size (the line height in canvas units), colour and
// alignment.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    // The line height on the screen, in pixels.
    float pixelSize() const;
    TextAlignment alignment() const { return alignment_; }

    static void Describe(scene::FieldsOf<Text>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace engine::ui
