/*
 * Bakes a font into one bitmap and lays text out from it as quads on a ScreenOverlay. The
 * constructor fills the pixels, glyph table and ascent once at BAKED_HEIGHT, and the other methods
 * only read them, scaling by pixelSize / BAKED_HEIGHT. AddText splits a label into lines, measures
 * each with Width and hands it to AddLine, which emits a quad per visible glyph.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <glm/common.hpp>
#include <iterator>
#include <stdexcept>

// libstb already holds the implementation; only the declarations are included here.
#include <stb_truetype.h>

#include "engine/render/ScreenOverlay.h"

namespace engine {

FontAtlas::FontAtlas(const std::filesystem::path& fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // A file that did not open is neither good nor at its end and stops here; an empty one is
    // caught by the next test.
    if (!in.good() && !in.eof()) {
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
    ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&font, BAKED_HEIGHT);

    pixels_.assign(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    std::array<stbtt_bakedchar, COUNT> baked{};
    // The result is positive only when every glyph fitted.
    if (stbtt_BakeFontBitmap(data.data(), 0, BAKED_HEIGHT, pixels_.data(), ATLAS_SIZE, ATLAS_SIZE,
                             FIRST, COUNT, baked.data()) <= 0) {
        throw std::runtime_error(fontFile.string() + ": the glyphs do not fit the atlas");
    }
    for (int i = 0; i < COUNT; ++i) {
        // Starting each glyph from x = 0 and y = 0 makes its corners offsets from the pen and
        // leaves its advance in x.
        float x = 0.0f;
        float y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetBakedQuad(baked.data(), ATLAS_SIZE, ATLAS_SIZE, i, &x, &y, &q, 1);
        glyphs_[static_cast<std::size_t>(i)] = {
            {q.s0, q.t0}, {q.s1, q.t1}, {q.x0, q.y0}, {q.x1, q.y1}, x};
    }
}

const FontAtlas::Glyph& FontAtlas::GlyphOf(char c) const {
    // Unsigned, so bytes above 127 do not turn negative: 'A' gives 65 - 32 = 33, while a newline
    // gives -22 and falls back to the space at 0.
    const int index = static_cast<unsigned char>(c) - FIRST;
    return glyphs_[static_cast<std::size_t>(index >= 0 && index < COUNT ? index : 0)];
}

float FontAtlas::Width(std::string_view text, float pixelSize) const {
    float width = 0.0f;
    for (char c : text) {
        width += GlyphOf(c).advance;
    }
    return width * pixelSize / BAKED_HEIGHT;
}

void FontAtlas::AddLine(ScreenOverlay& overlay, std::string_view text, glm::vec2 topLeft,
                        float pixelSize, glm::vec4 color, const Clip* clip) const {
    const float scale = pixelSize / BAKED_HEIGHT;
    // The pen runs along the baseline, one scaled ascent below the box's top.
    glm::vec2 pen{topLeft.x, topLeft.y + ascent_ * scale};
    for (char c : text) {
        const Glyph& g = GlyphOf(c);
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
                    // A glyph 10 pixels wide with u from 0.2 to 0.4, cut 5 pixels in, starts at
                    // 0.2 + 5 * 0.02 = 0.3.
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
