#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <stdexcept>

// libstb already holds the implementation; only the declarations are included here.
#include <stb_truetype.h>

#include "engine/render/ScreenOverlay.h"

namespace engine {

namespace {

// Rows left empty between the two bakes, so that filtering never reaches across.
constexpr int BAKE_GAP = 8;

}  // namespace

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) {
    // Read whole at once: a character at a time was most of the atlas's making.
    std::ifstream in(fontFile, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    std::vector<unsigned char> data(static_cast<std::size_t>(std::max<std::streamoff>(size, 0)));
    in.seekg(0);
    if (in && !in.read(reinterpret_cast<char*>(data.data()), size)) {
        throw std::runtime_error(fontFile.string() + ": cannot read the font file");
    }
    stbtt_fontinfo font;
    if (data.empty() || stbtt_InitFont(&font, data.data(), 0) == 0) {
        throw std::runtime_error(fontFile.string() + ": not a TrueType font (or missing)");
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    pixels_.assign(static_cast<std::size_t>(ATLAS_WIDTH) * ATLAS_HEIGHT, 0);

    // Bakes the glyphs at `height` into a `width` x `rows` bitmap, copies it into the atlas from
    // row `top` on and returns the first row below what it used.
    auto bake = [&](Bake& into, float height, int width, int rows, int top) {
        into.height = height;
        into.ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&font, height);
        std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(width) * rows, 0);
        std::array<stbtt_bakedchar, COUNT> baked{};
        const int used = stbtt_BakeFontBitmap(data.data(), 0, height, bitmap.data(), width, rows,
                                              FIRST, COUNT, baked.data());
        if (used <= 0) {
            throw std::runtime_error(fontFile.string() + ": the glyphs do not fit the atlas");
        }
        for (int y = 0; y < used; ++y) {
            std::copy_n(bitmap.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(top + y) * ATLAS_WIDTH);
        }
        // The bake's texture coordinates are fractions of its own bitmap; the atlas's are of
        // the whole (both sizes powers of two or whole rows, so the small bake samples exactly
        // as it did alone).
        const glm::vec2 scale{static_cast<float>(width) / ATLAS_WIDTH,
                              static_cast<float>(rows) / ATLAS_HEIGHT};
        const glm::vec2 shift{0.0f, static_cast<float>(top) / ATLAS_HEIGHT};
        for (int i = 0; i < COUNT; ++i) {
            float x = 0.0f;
            float y = 0.0f;
            stbtt_aligned_quad q;
            stbtt_GetBakedQuad(baked.data(), width, rows, i, &x, &y, &q, 1);
            into.glyphs[static_cast<std::size_t>(i)] = {glm::vec2(q.s0, q.t0) * scale + shift,
                                                        glm::vec2(q.s1, q.t1) * scale + shift,
                                                        {q.x0, q.y0},
                                                        {q.x1, q.y1},
                                                        x};
        }
        return top + used;
    };
    const int smallEnd = bake(small_, SMALL_HEIGHT, ATLAS_WIDTH / 2, ATLAS_HEIGHT / 2, 0);
    const int largeTop = (smallEnd + 2 * BAKE_GAP - 1) / BAKE_GAP * BAKE_GAP;
    bake(large_, LARGE_HEIGHT, ATLAS_WIDTH, ATLAS_HEIGHT - largeTop, largeTop);
}

float FontAtlas::BakedHeightFor(float pixelSize) {
    // Past the geometric mean of the two heights the large bake is nearer in scale.
    static const float switchAt = std::sqrt(SMALL_HEIGHT * LARGE_HEIGHT);
    return pixelSize < switchAt ? SMALL_HEIGHT : LARGE_HEIGHT;
}

const FontAtlas::Bake& FontAtlas::BakeFor(float pixelSize) const {
    return BakedHeightFor(pixelSize) == SMALL_HEIGHT ? small_ : large_;
}

const FontAtlas::Glyph& FontAtlas::Bake::Of(char c) const {
    const int index = static_cast<unsigned char>(c) - FIRST;
    return glyphs[static_cast<std::size_t>(index >= 0 && index < COUNT ? index : 0)];
}

float FontAtlas::Width(std::string_view text, float pixelSize) const {
    const Bake& bake = BakeFor(pixelSize);
    float width = 0.0f;
    for (char c : text) {
        width += bake.Of(c).advance;
    }
    return width * pixelSize / bake.height;
}

void FontAtlas::AddLine(ScreenOverlay& overlay, std::string_view text, glm::vec2 topLeft,
                        float pixelSize, glm::vec4 color, const Clip* clip) const {
    const Bake& bake = BakeFor(pixelSize);
    const float scale = pixelSize / bake.height;
    glm::vec2 pen{topLeft.x, topLeft.y + bake.ascent * scale};
    for (char c : text) {
        const Glyph& g = bake.Of(c);
        if (g.offsetMax.x > g.offsetMin.x) {
            const glm::vec2 min = pen + g.offsetMin * scale;
            const glm::vec2 max = pen + g.offsetMax * scale;
            if (clip == nullptr) {
                overlay.AddQuad(min, max, g.uvMin, g.uvMax, color);
            } else {
                // The part inside the clip, with the texture cut in proportion.
                const glm::vec2 cutMin = glm::max(min, clip->min);
                const glm::vec2 cutMax = glm::min(max, clip->max);
                if (cutMin.x < cutMax.x && cutMin.y < cutMax.y) {
                    const glm::vec2 uvPerPixel = (g.uvMax - g.uvMin) / (max - min);
                    overlay.AddQuad(cutMin, cutMax, g.uvMin + (cutMin - min) * uvPerPixel,
                                    g.uvMin + (cutMax - min) * uvPerPixel, color);
                }
            }
        }
        pen.x += g.advance * scale;
    }
}

}  // namespace engine

namespace engine {

void FontAtlas::AddText(ScreenOverlay& overlay, std::string_view text, glm::vec2 min, glm::vec2 max,
                        float pixelSize, glm::vec2 align, glm::vec4 color, const Clip* clip) const {
    std::size_t lines = 1;
    for (char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    // Two lines of 20 in a box 100 high, centred, start (100 - 40) * 0.5 = 30 below its top.
    float top = min.y + (max.y - min.y - pixelSize * static_cast<float>(lines)) * align.y;
    std::size_t start = 0;
    // Runs once more when start equals the size, so empty text or a trailing newline still gives
    // the empty line counted above.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const float left = min.x + (max.x - min.x - Width(line, pixelSize)) * align.x;
        AddLine(overlay, line, {left, top}, pixelSize, color, clip);
        top += pixelSize;
        start = end + 1;
    }
}

}  // namespace engine
