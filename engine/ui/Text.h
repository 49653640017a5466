#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace engine::ui {

// A text label in a rectangle: its text, size (the line height in canvas units), colour and
// alignment.
class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Copies into the label's own buffer, which keeps its room: rewriting a label allocates only
    // when the text grows past the longest it has held.
    void SetText(std::string_view text) { text_.assign(text); }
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
