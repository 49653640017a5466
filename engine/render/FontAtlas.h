#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace engine {

class ScreenOverlay;

// The printable ASCII glyphs of one TrueType font baked into a single-channel atlas, so that
// every label on the screen draws from one texture. Positions are drawable pixels (origin top
// left, y down); a label's size is its line height in pixels.
class FontAtlas {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int ATLAS_SIZE = 512;

    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    explicit FontAtlas(const std::filesystem::path& fontFile);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // How wide a line is at a line height of `pixelSize`; glyphs outside printable ASCII count
    // as spaces.
    float Width(std::string_view text, float pixelSize) const;
    // Where glyphs may show; what lies outside is cut away.
    struct Clip {
        glm::vec2 min;
        glm::vec2 max;
    };

    // Adds the glyphs of a line whose box (one line height tall) has its top left at `topLeft`.
    void AddLine(ScreenOverlay& overlay, std::string_view text, glm::vec2 topLeft, float pixelSize,
                 glm::vec4 color, const Clip* clip = nullptr) const;
    // Adds a label of lines separated by '\n' inside a box from `min` to `max`: `align` places
    // it, from (0, 0) for the top left through (0.5, 0.5) for the centre to (1, 1) for the
    // bottom right. A box of no size places the label around a point. With a `clip`, glyphs are
    // cut to it.
    void AddText(ScreenOverlay& overlay, std::string_view text, glm::vec2 min, glm::vec2 max,
                 float pixelSize, glm::vec2 align, glm::vec4 color,
                 const Clip* clip = nullptr) const;

private:
    static constexpr int FIRST = 32;
    static constexpr int COUNT = 95;
    static constexpr float BAKED_HEIGHT = 48.0f;

    struct Glyph {
        glm::vec2 uvMin, uvMax;
        // Offsets of the quad from the pen at the baseline, and the advance, at BAKED_HEIGHT.
        glm::vec2 offsetMin, offsetMax;
        float advance;
    };
    const Glyph& GlyphOf(char c) const;

    std::vector<std::uint8_t> pixels_;
    std::array<Glyph, COUNT> glyphs_{};
    float ascent_ = 0.0f;  // at BAKED_HEIGHT
};

}  // namespace engine
