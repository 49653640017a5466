/*
 * Renders two particle bursts and a box offscreen and checks the renderer's counters for draw
 * calls, instances and culled objects, along with the red pixels in the picture. One scene goes
 * through three states in order: both bursts in view, one replayed behind the camera, and both
 * ended. Each state is drawn by its own Render call, whose counters are read before the next.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/EngineTypes.h"
#include "engine/platform/Window.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Two red bursts of 12 in front of a camera over a black background, and a box beside them.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 2, -8],
   "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
  {"name": "Box", "position": [3, 2, 0], "components": [
    {"type": "MeshFilter", "shape": "box"}, {"type": "MeshRenderer"}]},
  {"name": "A", "position": [-1, 1, 0], "components": [
    {"type": "ParticleSystem", "burstCount": 12, "lifetime": 2, "startSize": 0.4,
     "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1], "playOnAwake": true}]},
  {"name": "B", "position": [1, 1, 0], "components": [
    {"type": "ParticleSystem", "burstCount": 12, "lifetime": 2, "startSize": 0.4,
     "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1], "playOnAwake": true}]}
]})";

constexpr glm::ivec2 SIZE{160, 120};

// Counts pixels that are clearly red, which here only the particles are. The bound p + 3 keeps a
// whole pixel within the buffer.
int RedPixels(const engine::Image& image) {
    int red = 0;
    for (std::size_t p = 0; p + 3 < image.rgba.size(); p += 4) {
        red += image.rgba[p] > 100 && image.rgba[p + 1] < 40 && image.rgba[p + 2] < 40 ? 1 : 0;
    }
    return red;
}

TEST(ParticleDrawing, EachSystemInViewIsOneInstancedCall) {
    testing_support::UseOffscreenGl();
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("particles", SIZE);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context can be created here: " << e.what();
    }
    engine::SceneRenderer renderer(window->profile());
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(SCENE);
    // Lets the particles leave their starting points while staying well within their 2 second
    // lifetime.
    fixture.Frames(6);
    const glm::ivec2 drawable = window->drawableSize();

    renderer.Render(fixture.world(), drawable, nullptr);
    EXPECT_EQ(renderer.stats().drawCalls, 3);
    // The box is one instance, and each burst adds its 12 particles.
    EXPECT_EQ(renderer.stats().instances, 1 + 24);
    EXPECT_EQ(renderer.stats().culled, 0);
    EXPECT_GT(RedPixels(engine::SceneRenderer::ReadPixels(drawable)), 20);

    // B replays behind the camera: all its particles are out of view.
    auto& b = fixture.Get<engine::ParticleSystem>("B");
    // Moving the object alone would leave the live particles where they are, so Play must follow
    // to start them at the new place. The camera stands at z = -8 looking along +z, which puts z =
    // -30 behind it.
    b.transform().SetPosition({1, 1, -30});
    b.Play();
    renderer.Render(fixture.world(), drawable, nullptr);
    EXPECT_EQ(renderer.stats().drawCalls, 2);
    EXPECT_EQ(renderer.stats().instances, 1 + 12);
    // The whole system counts as one culled object, not as 12 particles.
    EXPECT_EQ(renderer.stats().culled, 1);

    // Ended bursts draw nothing.
    fixture.Seconds(2.1);
    // 2.1 seconds outlast the 2 second lifetime of both bursts, so the box is the one draw left.
    renderer.Render(fixture.world(), drawable, nullptr);
    EXPECT_EQ(renderer.stats().drawCalls, 1);
    EXPECT_EQ(RedPixels(engine::SceneRenderer::ReadPixels(drawable)), 0);
}

}  // namespace
