/*
 * Checks the geometry that overlay shapes and text lines produce, without drawing anything: shapes
 * are added to a ScreenOverlay and its vertices are read back. Most checks reduce the vertices to
 * their bounding box and compare it with the rectangle or line the shape was given. Texture
 * coordinates tell the two kinds apart, as flat shapes carry a negative u while glyphs stay within
 * the atlas.
 */
#include "engine/render/ScreenOverlay.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/render/FontAtlas.h"

namespace {

using engine::ScreenOverlay;

// The box around every vertex added.
struct Bounds {
    // Starts inside out, so the first vertex sets both corners. With no vertices min stays above
    // max, which is why the pie cases first assert that there are some.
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

TEST(ScreenOverlay, APieSweepsClockwiseFromTheTop) {
    struct Case {
        float fraction;
        glm::vec2 min, max;  // where its vertices must lie, y down
    };
    // The pie's rectangle is (0, 0) to (100, 100); its centre (50, 50).
    const Case cases[] = {
        {0.25f, {50, 0}, {100, 50}},  // top to right
        {0.5f, {50, 0}, {100, 100}},  // top to bottom, through the right
        {1.0f, {0, 0}, {100, 100}},   // all of it
    };
    // The centre is itself a vertex and so bounds the box. A quarter covers x 50 to 100 and y 0 to
    // 50; swept the other way, it would cover x 0 to 50.
    for (const Case& c : cases) {
        ScreenOverlay overlay;
        overlay.AddPie({0, 0}, {100, 100}, c.fraction, {1, 1, 1, 1});
        ASSERT_FALSE(overlay.vertices().empty()) << c.fraction;
        const Bounds b = BoundsOf(overlay);
        EXPECT_NEAR(b.min.x, c.min.x, 0.01f) << c.fraction;
        EXPECT_NEAR(b.min.y, c.min.y, 0.01f) << c.fraction;
        EXPECT_NEAR(b.max.x, c.max.x, 0.01f) << c.fraction;
        EXPECT_NEAR(b.max.y, c.max.y, 0.01f) << c.fraction;
    }
    ScreenOverlay none;
    none.AddPie({0, 0}, {100, 100}, 0.0f, {1, 1, 1, 1});
    none.AddRoundedRect({0, 0}, {10, 10}, 3, {1, 1, 1, 1});
    for (const auto& v : none.vertices()) {
        EXPECT_LT(v.uv.x, 0.0f) << "flat shapes do not sample the atlas";
    }
}

TEST(ScreenOverlay, RoundedCornersStayInsideTheRectangleAndLeaveItsCornersOpen) {
    ScreenOverlay overlay;
    // The rectangle is 40 high, so the radius of 100 is cut to 20. The nearest point of such an
    // arc lies 20 * (sqrt(2) - 1), about 8.3, from the corner, which clears the limit of 5 below.
    overlay.AddRoundedRect({10, 20}, {110, 60}, 100, {1, 0, 0, 1});
    const Bounds b = BoundsOf(overlay);
    EXPECT_NEAR(b.min.x, 10, 1e-3f);
    EXPECT_NEAR(b.max.y, 60, 1e-3f);
    // The radius is clamped to half the height, so nothing comes near the very corners.
    for (const auto& v : overlay.vertices()) {
        EXPECT_GT(glm::distance(v.position, glm::vec2(10, 20)), 5.0f);
        EXPECT_GT(glm::distance(v.position, glm::vec2(110, 60)), 5.0f);
    }
}

TEST(FontAtlas, LinesScaleWithTheirSizeAndGlyphsSampleTheAtlas) {
    const engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    const float small = font.Width("Coins 42", 20);
    EXPECT_GT(small, 40.0f);
    // Doubling the size must double the width, so advances are not rounded to whole pixels at each
    // size.
    EXPECT_NEAR(font.Width("Coins 42", 40), 2 * small, 1e-3f);
    EXPECT_EQ(font.Width("", 40), 0.0f);

    ScreenOverlay overlay;
    font.AddLine(overlay, "A b", {100, 200}, 30, {1, 1, 1, 1});
    // Two glyphs with ink; the space adds none.
    ASSERT_EQ(overlay.vertices().size(), 12u);
    const Bounds b = BoundsOf(overlay);
    // The position given is the top left of the line: at y 200 and size 30, the ink must lie
    // between 200 and 230. Each inked glyph is two triangles, hence six vertices.
    EXPECT_GE(b.min.x, 100.0f);
    EXPECT_GE(b.min.y, 200.0f);
    EXPECT_LE(b.max.y, 230.0f);
    for (const auto& v : overlay.vertices()) {
        EXPECT_GE(v.uv.x, 0.0f);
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
