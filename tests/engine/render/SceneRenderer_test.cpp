/*
 * Draws a small scene into a real GL context and judges the renderer by the pixels read back. Each
 * test asks for offscreen GL, opens a window, creates the renderer, loads the scene and runs one
 * frame, in that order, since the renderer needs the window's context. One test compares whole
 * images around a redraw; the other samples chosen points of an overlay. Where no window can be
 * created the tests are skipped.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/platform/EngineTypes.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Gl.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/RuntimeFixture.h"

namespace {

constexpr const char* SCENE = R"({"objects": [
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [25, 0, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Rock", "components": [
    {"type": "MeshFilter", "shape": "rock", "size": [2, 1.5, 2], "seed": 2},
    {"type": "MeshRenderer"}]}
]})";

// The window cleared to black in between, as a covered window's pixels may be: a redraw shows
// the last frame again, its overlay included, at each render scale.
TEST(SceneRenderer, ARedrawShowsTheLastFrameAgainWithItsOverlay) {
    testing_support::UseOffscreenGl();
    // Declared outside the try so that it outlives it, and before the renderer so that it is
    // destroyed after it.
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("redraw", glm::ivec2(96, 64));
    } catch (const std::exception& e) {
        // The skip also returns from the test, so the null window is never used below.
        GTEST_SKIP() << "no GL context can be created here: " << e.what();
    }
    engine::SceneRenderer renderer(window->profile());
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(SCENE);
    fixture.Frames(1);
    // Taken from the window because a drawable can differ in size from the window that was asked
    // for.
    const glm::ivec2 drawable = window->drawableSize();
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        renderer.SetRenderScale(scale);
        engine::ScreenOverlay overlay;
        overlay.AddCircle({20, 20}, 12, {1, 1, 1, 0.8f});
        renderer.Render(fixture.world(), drawable, &overlay);
        const engine::Image shown = engine::SceneRenderer::ReadPixels(drawable);
        // The same overlay with nothing added since: the image must differ, so the first Render
        // has to have used up its shapes. This also shows that the circle changes pixels;
        // otherwise the last comparison would pass for a redraw that lost it.
        renderer.Render(fixture.world(), drawable, &overlay);
        const engine::Image withoutOverlay = engine::SceneRenderer::ReadPixels(drawable);
        ASSERT_NE(shown.rgba, withoutOverlay.rgba) << "the overlay shows";

        // Added again because the previous Render left the overlay empty.
        overlay.AddCircle({20, 20}, 12, {1, 1, 1, 0.8f});
        renderer.Render(fixture.world(), drawable, &overlay);
        engine::gl::ClearColor(0, 0, 0, 1);
        engine::gl::Clear(GL_COLOR_BUFFER_BIT);
        // Redraw is not handed the overlay, so the circle must come from what the renderer kept.
        // Being translucent, it also reveals a double draw: with ordinary blending over black,
        // white at 0.8 gives 0.8 once but 0.96 twice.
        renderer.Redraw(fixture.world(), drawable);
        EXPECT_EQ(engine::SceneRenderer::ReadPixels(drawable).rgba, shown.rgba);
    }
}

// A pixel of an image, red, green, blue.
glm::ivec3 RgbAt(const engine::Image& image, glm::ivec2 at) {
    // Rows follow one another with four bytes a pixel: in an image 96 wide, (5, 2) starts at (2 *
    // 96 + 5) * 4 = 788. The point must lie inside the image.
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(at.y) * image.width + at.x) * 4];
    return {p[0], p[1], p[2]};
}

// A point of a sprite, in its own pixels, inside an opaque patch of one colour (so that filtering
// cannot change it), and that colour.
std::optional<std::pair<glm::ivec2, glm::ivec3>> OpaquePatch(const engine::SpriteAtlas& atlas,
                                                             const engine::SpriteAtlas::Sprite& s) {
    const engine::Image& pixels = atlas.pixels();
    // The conversion to integers truncates, so adding a half rounds to the nearest pixel: 63.999
    // becomes 64 and not 63.
    const glm::ivec2 corner(glm::vec2(s.uvMin) * glm::vec2(pixels.width, pixels.height) + 0.5f);
    // The margin of two keeps the 5 x 5 neighbourhood inside the sprite: at a width of 10, x runs
    // from 2 to 7 and its neighbours from 0 to 9. A sprite under five pixels either way yields
    // nothing.
    for (int y = 2; y < s.size.y - 2; ++y) {
        for (int x = 2; x < s.size.x - 2; ++x) {
            const glm::ivec2 at = corner + glm::ivec2(x, y);
            const std::uint8_t alpha =
                pixels.rgba[(static_cast<std::size_t>(at.y) * pixels.width + at.x) * 4 + 3];
            bool flat = alpha == 255;
            for (int dy = -2; flat && dy <= 2; ++dy) {
                for (int dx = -2; flat && dx <= 2; ++dx) {
                    flat = RgbAt(pixels, at + glm::ivec2(dx, dy)) == RgbAt(pixels, at);
                }
            }
            if (flat) {
                return std::pair{glm::ivec2(x, y), RgbAt(pixels, at)};
            }
        }
    }
    return std::nullopt;
}

// Flat shapes, sprites and glyphs are drawn by programs of their own, one run of each kind at a
// time: each kind shows what it should, and a later shape still covers an earlier one of another
// kind.
TEST(SceneRenderer, TheOverlayDrawsEachKindInTheOrderAdded) {
    testing_support::UseOffscreenGl();
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("overlay", glm::ivec2(320, 200));
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context can be created here: " << e.what();
    }
    engine::SceneRenderer renderer(window->profile());
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(SCENE);
    fixture.Frames(1);
    const glm::ivec2 drawable = window->drawableSize();
    const engine::SpriteAtlas& atlas = renderer.sprites();
    const engine::SpriteAtlas::Sprite* sprite = nullptr;
    std::optional<std::pair<glm::ivec2, glm::ivec3>> patch;
    // The limit of 150 keeps a sprite drawn at (20, 20) within 170, clear of the glyph at x = 200
    // and inside the height of 200. The patch is assigned within the condition, so it belongs to
    // the sprite that ends the search.
    for (std::string_view name : engine::SpriteAtlas::Names()) {
        const auto* candidate = atlas.Find(name);
        if (candidate->size.x <= 150 && candidate->size.y <= 150 &&
            (patch = OpaquePatch(atlas, *candidate))) {
            sprite = candidate;
            break;
        }
    }
    // Must come before the patch is read, which is empty when no sprite qualified.
    ASSERT_NE(sprite, nullptr) << "a sprite with an opaque patch of one colour";
    const glm::ivec3 red{255, 0, 0};
    const glm::ivec3 blue{0, 0, 255};
    // A blue patch could not be told from the blue rectangle laid beside it.
    ASSERT_NE(patch->second, blue);

    engine::ScreenOverlay overlay;
    // Red under the sprite, the sprite at its own size, then blue over the patch's right side.
    const glm::vec2 at{20, 20};
    overlay.AddRect(at, at + glm::vec2(sprite->size), {1, 0, 0, 1});
    engine::SpriteAtlas::Add(overlay, *sprite, at, at + glm::vec2(sprite->size), {1, 1, 1, 1});
    const glm::vec2 patchAt = at + glm::vec2(patch->first);
    // Starts one pixel right of the sampled point, so that point still shows the sprite while its
    // right neighbour must be blue.
    overlay.AddRect(patchAt + glm::vec2(1, -1), patchAt + glm::vec2(3, 2), {0, 0, 1, 1});
    renderer.font().AddLine(overlay, "M", {200, 20}, 60.0f, {0, 1, 0, 1});
    // A flat shape after the glyph, so the drawing has to switch back from text.
    overlay.AddRect({0, 150}, {10, 160}, {1, 0, 0, 1});
    renderer.Render(fixture.world(), drawable, &overlay);
    const engine::Image shown = engine::SceneRenderer::ReadPixels(drawable);

    const glm::ivec3 drawn = RgbAt(shown, glm::ivec2(patchAt));
    // Two steps of 255 are allowed for rounding on the sprite's way through the texture and
    // blending.
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(drawn[c], patch->second[c], 2) << "the sprite's own colour, channel " << c;
    }
    EXPECT_EQ(RgbAt(shown, glm::ivec2(patchAt) + glm::ivec2(1, 0)), blue);
    EXPECT_EQ(RgbAt(shown, {5, 155}), red);
    int green = 0;
    for (int y = 20; y < 90; ++y) {
        for (int x = 200; x < 280; ++x) {
            // Only pure green counts, which leaves out the glyph's blended edges; over 100 of the
            // 5600 pixels searched must be solid.
            green += RgbAt(shown, {x, y}) == glm::ivec3(0, 255, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 100) << "the glyph's inside is drawn in its colour";
}

}  // namespace
