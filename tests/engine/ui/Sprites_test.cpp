/*
 * Loads a one-image scene, paints it into an overlay and checks the vertices that come out.
 * PaintedImage joins the scene, the overlay and the sprite atlas; its Paint runs the painter once
 * and hands back the overlay's vertices. The tests compare positions and texture coordinates with
 * what the atlas gives for the same sprite, for whole, cut and unknown pictures. A sprite has to
 * be named in the scene fields before the load, or set by code after it, and the two ways treat an
 * unknown name differently.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/EngineTypes.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPainter.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::ScreenOverlay;
using testing_support::RuntimeFixture;

// One image in an 800 x 600 canvas, 200 x 100 pixels centred: x from 300 to 500, y 250 to 350.
struct PaintedImage {
    RuntimeFixture fixture{engine::EngineRegistry()};
    ScreenOverlay overlay;
    engine::SpriteAtlas sprites;

    explicit PaintedImage(const std::string& fields) {
        // Same size as the canvas reference resolution, so canvas units are pixels and sizeDelta
        // needs no scaling.
        fixture.input().SetScreenSize({800, 600});
        fixture.world().Provide<ScreenOverlay>(&overlay);
        fixture.world().Provide<engine::SpriteAtlas>(&sprites);
        // The fields go in raw after "type": "Image", so they must be JSON members joined by
        // commas, with no comma at the end.
        fixture.Load(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas",
            "referenceResolution": [800, 600]}], "children": [{"name": "Icon", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image", )" +
                     fields + "}]}]}]}");
    }
    const std::vector<ScreenOverlay::Vertex>& Paint() {
        // Without this the vertices of an earlier Paint could be counted again. The result refers
        // to the overlay's own buffer, so a later Paint changes it.
        overlay.Clear();
        engine::ui::UIPainter(fixture.runtime().ui()).Step(fixture.world());
        return overlay.vertices();
    }
};

TEST(Sprites, DrawTheirPictureStretchedOverTheRectangleTintedByTheColour) {
    PaintedImage painted(R"("sprite": "coin", "color": [1, 1, 1, 0.5])");
    const engine::SpriteAtlas::Sprite& coin = *painted.sprites.Find("coin");
    const auto& vertices = painted.Paint();
    // Two triangles of three vertices make up the rectangle.
    ASSERT_EQ(vertices.size(), 6u);
    for (const auto& v : vertices) {
        EXPECT_EQ(v.color, glm::vec4(1, 1, 1, 0.5f));
        // Each corner of the rectangle shows the same corner of the picture.
        const glm::vec2 fraction = (v.position - glm::vec2(300, 250)) / glm::vec2(200, 100);
        // Exact comparison holds because the corners are whole pixels: x of 500 gives (500 - 300)
        // / 200 = 1.
        EXPECT_TRUE(fraction.x == 0.0f || fraction.x == 1.0f) << fraction.x;
        EXPECT_TRUE(fraction.y == 0.0f || fraction.y == 1.0f) << fraction.y;
        EXPECT_EQ(v.uv, coin.UvAt(fraction));
        EXPECT_GE(v.uv.x, ScreenOverlay::SPRITE_U) << "samples the sprite atlas";
    }
}

TEST(Sprites, AreCutByTheirFill) {
    PaintedImage bar(R"("sprite": "coin", "fillMethod": "Horizontal", "fillAmount": 0.25)");
    const engine::SpriteAtlas::Sprite& coin = *bar.sprites.Find("coin");
    for (const auto& v : bar.Paint()) {
        // A quarter of the 200 pixel width is 50, so the bar ends at 300 + 50 = 350.
        EXPECT_LE(v.position.x, 350.0f);
        // The picture is cut, not squeezed: the right edge shows a quarter of the way across.
        EXPECT_FLOAT_EQ(v.uv.x, coin.UvAt({v.position.x == 350.0f ? 0.25f : 0.0f, 0}).x);
    }
    PaintedImage ring(R"("sprite": "coin", "fillMethod": "Radial", "fillAmount": 0.5)");
    const auto& sector = ring.Paint();
    // An empty list would let the loop below pass without checking a vertex.
    ASSERT_FALSE(sector.empty());
    for (const auto& v : sector) {
        // The centre is at x = 400, and half a turn from the top covers the right half. The small
        // tolerance allows for rounding in the computed edge points.
        EXPECT_GE(v.position.x, 400.0f - 1e-3f) << "half a turn clockwise from the top";
        EXPECT_NEAR(v.uv.x, coin.UvAt((v.position - glm::vec2(300, 250)) / glm::vec2(200, 100)).x,
                    1e-5f);
    }
}

TEST(Sprites, ANameSetByCodeThatWasNeverDrawnShowsTheColoursShape) {
    PaintedImage painted(R"("sprite": "coin", "color": [0, 1, 0, 1])");
    // The scene names a drawn sprite so that the load succeeds; only the later call brings in the
    // unknown name, and it does not throw.
    painted.fixture.Get<engine::ui::Image>("HUD/Icon").SetSprite("coins");
    for (const auto& v : painted.Paint()) {
        EXPECT_LT(v.uv.x, 0.0f) << "flat";
    }
}

TEST(Sprites, AnUnknownNameIsRefusedAtLoadWithItsPath) {
    try {
        // Differs from the drawn "coin" only in its capital, so names are matched by case.
        PaintedImage painted(R"("sprite": "Coin")");
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_TRUE(e.errors()[0].starts_with(
            "test.json: $.objects[0].children[0].components[1].sprite: no sprite named \"Coin\" "
            "(the sprites: "))
            << e.errors()[0];
        // The spaces make this match a whole name in the list, not part of a longer one.
        EXPECT_NE(e.errors()[0].find(" coin "), std::string::npos) << "lists the drawn ones";
    }
}

}  // namespace
