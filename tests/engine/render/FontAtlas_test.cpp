#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A label's glyphs come from the bake nearer its size: how many screen pixels a texel of the
// atlas covers stays under 1.8 at every size up to the large bake's, and a line the size of a
// bake draws its texels one to one.
TEST(FontAtlas, LabelsOfEverySizeDrawFromTheBakeNearestTheirSize) {
    const engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    struct Case {
        float pixelSize;
        float stretch;  // expected, within 0.02, or 0 for "under 1.8"
    };
    const Case cases[] = {
        {16, 0},  {engine::FontAtlas::SMALL_HEIGHT, 1.0f}, {60, 0}, {84, 0}, {86, 0},
        {120, 0}, {engine::FontAtlas::LARGE_HEIGHT, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelSize);
        ScreenOverlay overlay;
        font.AddLine(overlay, "5", {0, 0}, c.pixelSize, {1, 1, 1, 1});
        ASSERT_EQ(overlay.vertices().size(), 6u);
        const Bounds b = BoundsOf(overlay);
        float uvTop = 1.0f;
        float uvBottom = 0.0f;
        for (const auto& v : overlay.vertices()) {
            uvTop = std::min(uvTop, v.uv.y);
            uvBottom = std::max(uvBottom, v.uv.y);
        }
        const float stretch =
            (b.max.y - b.min.y) / ((uvBottom - uvTop) * engine::FontAtlas::ATLAS_HEIGHT);
        if (c.stretch > 0.0f) {
            EXPECT_NEAR(stretch, c.stretch, 0.02f);
        } else {
            EXPECT_LT(stretch, 1.8f);
            EXPECT_GT(stretch, 0.3f);
        }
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
