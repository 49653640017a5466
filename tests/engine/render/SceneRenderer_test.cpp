/*
 * Renders a small lit scene in a window, reads the pixels back and compares whole images byte for
 * byte. For each render scale it first proves that the overlay changes the picture, then draws
 * with the overlay, blanks the window and asks for a redraw, which must bring the first image
 * back.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/EngineTypes.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenOverlay.h"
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
    // Declared out here so that it outlives the try block. The renderer is declared after it and
    // so is destroyed first, while the window still exists.
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("redraw", glm::ivec2(96, 64));
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context can be created here: " << e.what();
    }
    engine::SceneRenderer renderer(window->profile());
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(SCENE);
    fixture.Frames(1);
    const glm::ivec2 drawable = window->drawableSize();
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        renderer.SetRenderScale(scale);
        engine::ScreenOverlay overlay;
        overlay.AddCircle({20, 20}, 12, {1, 1, 1, 0.8f});
        renderer.Render(fixture.world(), drawable, &overlay);
        const engine::Image shown = engine::SceneRenderer::ReadPixels(drawable);
        // Render leaves the overlay empty once it has drawn it, so this second call with the same
        // object gives the bare scene.
        renderer.Render(fixture.world(), drawable, &overlay);
        const engine::Image withoutOverlay = engine::SceneRenderer::ReadPixels(drawable);
        // Without this check, a redraw that lost the overlay could still pass the comparison
        // below.
        ASSERT_NE(shown.rgba, withoutOverlay.rgba) << "the overlay shows";

        // The circle is added again because the previous frame had none; Redraw must repeat this
        // latest frame.
        overlay.AddCircle({20, 20}, 12, {1, 1, 1, 0.8f});
        renderer.Render(fixture.world(), drawable, &overlay);
        engine::gl::ClearColor(0, 0, 0, 1);
        engine::gl::Clear(GL_COLOR_BUFFER_BIT);
        renderer.Redraw(fixture.world(), drawable);
        EXPECT_EQ(engine::SceneRenderer::ReadPixels(drawable).rgba, shown.rgba);
    }
}

}  // namespace
