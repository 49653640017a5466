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
// every label on the screen draws from one texture. The glyphs are baked twice: at SMALL_HEIGHT
// for the ordinary labels and at LARGE_HEIGHT for big ones (a countdown across half the screen),
// and a label takes the bake nearer its size, so large text is never a small glyph stretched.
// Positions are drawable pixels (origin top left, y down); a label's size is its line height in
// pixels.
class FontAtlas {
public:
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int ATLAS_WIDTH = 1024;
    static constexpr int ATLAS_HEIGHT = 1024;
    // Line heights in pixels of the two bakes.
    static constexpr float SMALL_HEIGHT = 48.0f;
    static constexpr float LARGE_HEIGHT = 152.0f;

    // Throws std::runtime_error naming the file when it cannot be read or is not a font.
    explicit FontAtlas(const std::filesystem::path& fontFile);

    // ATLAS_WIDTH x ATLAS_HEIGHT coverage values, row by row from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // The line height in pixels of the bake that draws a label of `pixelSize`: the small one
    // up to the sizes where the large one needs less stretching or shrinking.
    static float BakedHeightFor(float pixelSize);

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

    struct Glyph {
        glm::vec2 uvMin, uvMax;
        // Offsets of the quad from the pen at the baseline, and the advance, at the bake's height.
        glm::vec2 offsetMin, offsetMax;
        float advance;
    };
    struct Bake {
        float height = 0.0f;
        float ascent = 0.0f;  // at `height`
        std::array<Glyph, COUNT> glyphs{};
        const Glyph& Of(char c) const;
    };
    const Bake& BakeFor(float pixelSize) const;

    std::vector<std::uint8_t> pixels_;
    Bake small_;
    Bake large_;
};

}  // namespace engine
