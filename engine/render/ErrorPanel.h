#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

class FontAtlas;
class ScreenOverlay;

// A few lines of an error in a dark panel across the top of the screen, over the game: a title
// and the lines, each wrapped to the panel's width (at a space where it can, else wherever the
// width ends), at a size that a phone held upright shows readably. Wrapping is done when the lines
// or the screen's size change; drawing the same panel again allocates nothing.
class ErrorPanel {
public:
    // Shows `title` over `lines`; no lines hide the panel.
    void Show(std::string title, std::vector<std::string> lines);
    void Hide() { Show({}, {}); }
    bool shown() const { return !lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }

    // Adds the panel to `overlay` for a drawable of `screen` pixels (nothing while hidden).
    void Draw(ScreenOverlay& overlay, const FontAtlas& font, glm::ivec2 screen);

    // The title and lines as wrapped for the last screen drawn, in order.
    const std::vector<std::string>& wrapped() const { return wrapped_; }
    // The height of a line of text, in pixels, for a drawable of `screen` pixels.
    static float TextSize(glm::ivec2 screen);

private:
    void Wrap(const FontAtlas& font, glm::ivec2 screen);

    std::string title_;
    std::vector<std::string> lines_;
    std::vector<std::string> wrapped_;
    // How many of the wrapped lines are the title's.
    std::size_t titleCount_ = 0;
    glm::ivec2 wrappedFor_{0};
};

}  // namespace engine
