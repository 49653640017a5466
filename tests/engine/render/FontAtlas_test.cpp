/*
 * Measures text and lays it out as textured quads in a ScreenOverlay, then checks sizes, placement
 * and texture coordinates without drawing anything. A font that cannot be opened must raise an
 * error that contains its file name.
 */
#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <stdexcept>

#include "engine/render/ScreenOverlay.h"

namespace {

using engine::ScreenOverlay;

// The box around every vertex added.
struct Bounds {
    // Starts inside out so that the first vertex sets both corners; with no vertices it stays that
    // way.
    glm::vec2 min{1e9f}, max{-1e9f};
};
Bounds BoundsOf(const ScreenOverlay& overlay) {
    Bounds b;
    for (const auto& v : overlay.vertices()) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

TEST(FontAtlas, LinesScaleWithTheirSizeAndGlyphsSampleTheAtlas) {
    const engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    const float small = font.Width("Coins 42", 20);
    EXPECT_GT(small, 40.0f);
    EXPECT_NEAR(font.Width("Coins 42", 40), 2 * small, 1e-3f);
    EXPECT_EQ(font.Width("", 40), 0.0f);

    ScreenOverlay overlay;
    font.AddLine(overlay, "A b", {100, 200}, 30, {1, 1, 1, 1});
    // Two glyphs with ink; the space adds none.
    ASSERT_EQ(overlay.vertices().size(), 12u);
    const Bounds b = BoundsOf(overlay);
    EXPECT_GE(b.min.x, 100.0f);
    EXPECT_GE(b.min.y, 200.0f);
    // The given position is the top left of the line: at size 30 the ink stays between y 200 and
    // 230.
    EXPECT_LE(b.max.y, 230.0f);
    for (const auto& v : overlay.vertices()) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

TEST(FontAtlas, AMissingFontIsReportedByName) {
    try {
        engine::FontAtlas font("/nowhere/NoSuchFont.ttf");
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchFont.ttf"), std::string::npos) << e.what();
    }
}

}  // namespace
