/*
 * Draws one textured plane through the real renderer and compares the pixels read back with
 * colours worked out on the CPU from the same texture file. ContrastiveTexture picks the picture,
 * each Case sets the tiling, offset and two colours, and TexelAt says which texel should lie above
 * a given point of the plane. The window must exist before the renderer, because it supplies the
 * GL context and the profile. One scene, plane and renderer serve all the cases, so each case
 * overwrites the whole material and the renderer's colour before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/EngineTypes.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Used for the window, for projecting points and as the row length of the picture read back, so
// the drawable has to be exactly this size.
constexpr glm::ivec2 SIZE{256, 256};
// Must equal the plane's side in SCENE, since TexelAt divides by it.
constexpr float PLANE = 8.0f;

// An 8 m plane seen straight from above, lit straight down with no ambient and no fog, so a
// pixel shows its texel times the colours unchanged. The renderer's material is set per case.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "DirectionalLight",
    "color": [1, 1, 1], "intensity": 1, "ambientColor": [0, 0, 0]}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Plane", "components": [{"type": "MeshFilter", "shape": "plane", "size": [8, 0, 8]},
    {"type": "MeshRenderer", "materials": [{}]}]}
]})";

// The library's texture with the widest spread of brightness, so that a misplaced texture
// cannot pass by luck; and its pixels.
std::pair<std::string, engine::Image> ContrastiveTexture() {
    // Spread is judged on the red channel alone, as i steps over whole RGBA pixels. Starting at -1
    // lets even a flat picture, with spread 0, be chosen, and a tie keeps the earlier name. With
    // no names at all the result's name stays empty, which the test asserts against.
    std::pair<std::string, engine::Image> best;
    int bestSpread = -1;
    for (std::string_view name : engine::TextureLibrary::Names()) {
        engine::Image image = engine::PngFile::Read(engine::TextureLibrary::PictureDirectory() /
                                                    (std::string(name) + ".png"));
        int low = 255;
        int high = 0;
        for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
            low = std::min<int>(low, image.rgba[i]);
            high = std::max<int>(high, image.rgba[i]);
        }
        if (high - low > bestSpread) {
            bestSpread = high - low;
            best = {std::string(name), std::move(image)};
        }
    }
    return best;
}

struct Case {
    const char* name;
    bool textured;
    glm::vec2 tiling;
    glm::vec2 offset;
    glm::vec4 materialColor;
    glm::vec4 rendererColor;
};

// Where on the texture (in texels, wrapped) the plane's point above (x, z) lies.
glm::vec2 TexelAt(const Case& c, const engine::Image& texture, float x, float z) {
    // Maps -4..4 m to 0..1 before tiling. For tiling (1.5, 2) and offset (0.3, 0.65), the point
    // (1, -2) gives (0.625 * 1.5 + 0.3, 0.25 * 2 + 0.65) = (1.2375, 1.15), which wraps to (0.2375,
    // 0.15).
    const glm::vec2 uv = glm::vec2(x / PLANE + 0.5f, z / PLANE + 0.5f) * c.tiling + c.offset;
    // Subtracting the floor also brings negative coordinates into 0..1: -1.3 becomes 0.7, where
    // truncation would leave -0.3.
    const glm::vec2 wrapped = uv - glm::floor(uv);
    return wrapped * glm::vec2(texture.width, texture.height);
}

TEST(MaterialDrawing, ThePlaneShowsItsTextureWhereTheTilingAndOffsetPutIt) {
    // Has to come before the window, because the video driver is chosen when SDL's video starts.
    testing_support::UseOffscreenGl();
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("materials", SIZE);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context can be made here: " << e.what();
    }
    const auto [textureName, texture] = ContrastiveTexture();
    ASSERT_FALSE(textureName.empty());
    const Case cases[] = {
        {"one tile", true, {1, 1}, {0, 0}, glm::vec4(1), glm::vec4(1)},
        {"tiled and moved", true, {1.5f, 2}, {0.3f, 0.65f}, glm::vec4(1), glm::vec4(1)},
        {"moved past a whole tile", true, {1, 1}, {-1.8f, 2.25f}, glm::vec4(1), glm::vec4(1)},
        {"tinted", true, {1, 1}, {0.5f, 0}, {1, 0.5f, 1, 1}, {1, 1, 0.5f, 1}},
        {"no texture", false, {3, 3}, {0.4f, 0}, {0.5f, 1, 1, 1}, {1, 0.5f, 1, 1}},
    };
    engine::SceneRenderer renderer(window->profile());
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    fixture.Load(SCENE);
    auto& plane = fixture.Get<engine::MeshRenderer>("Plane");
    const engine::Camera& camera = *engine::Camera::FindMain(fixture.world().scene());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Material& material = *plane.material(0);
        // Assigned as a whole, so no tiling, offset or texture is left from the case before.
        material = {c.materialColor, c.textured ? textureName : "", c.tiling, c.offset};
        plane.color = c.rendererColor;
        fixture.Frames(1);
        renderer.Render(fixture.world(), window->drawableSize(), nullptr);
        const engine::Image picture = engine::SceneRenderer::ReadPixels(window->drawableSize());
        // The two colours multiply per channel: "tinted" gives (1, 0.5, 1) * (1, 1, 0.5) = (1,
        // 0.5, 0.5).
        const glm::vec4 tint = c.materialColor * c.rendererColor;
        int misses = 0;
        int samples = 0;
        // Steps of 0.25 are exact in floats, so this visits 29 x 29 = 841 points, all at least
        // half a metre inside the plane's edge.
        for (float x = -3.5f; x <= 3.5f; x += 0.25f) {
            for (float z = -3.5f; z <= 3.5f; z += 0.25f) {
                const glm::vec3 screen = camera.WorldToScreenPoint({x, 0, z}, glm::vec2(SIZE));
                const auto px = static_cast<std::size_t>(screen.x);
                const auto py = static_cast<std::size_t>(screen.y);
                const std::uint8_t* got = &picture.rgba[(py * SIZE.x + px) * 4];
                // The texels around the point bound what filtering can give there.
                const glm::ivec2 at = glm::ivec2(TexelAt(c, texture, x, z));
                bool within = true;
                for (int channel = 0; channel < 3; ++channel) {
                    int low = 255;
                    int high = 0;
                    for (int dy = -2; dy <= 2; ++dy) {
                        for (int dx = -2; dx <= 2; ++dx) {
                            // Adding the width first keeps the remainder from going negative: in a
                            // texture 64 wide, column 0 with dx -2 reads column 62, as a repeating
                            // texture would.
                            const int tx = (at.x + dx + texture.width) % texture.width;
                            const int ty = (at.y + dy + texture.height) % texture.height;
                            // Without a texture every texel counts as white, so low equals high
                            // and the check is on the tint alone: a channel of 0.5 expects 128.
                            const int texel =
                                c.textured
                                    ? texture.rgba[(static_cast<std::size_t>(ty) * texture.width +
                                                    static_cast<std::size_t>(tx)) *
                                                       4 +
                                                   static_cast<std::size_t>(channel)]
                                    : 255;
                            const int expected =
                                static_cast<int>(std::lround(texel * tint[channel]));
                            low = std::min(low, expected);
                            high = std::max(high, expected);
                        }
                    }
                    // Allows 3 levels of rounding either way: texels from 100 to 120 accept 97 to
                    // 123.
                    within = within && got[channel] + 3 >= low && got[channel] <= high + 3;
                }
                // A point counts once however many of its channels are wrong.
                misses += within ? 0 : 1;
                ++samples;
            }
        }
        EXPECT_EQ(misses, 0) << "of " << samples << " points, texture " << textureName;
    }
}

}  // namespace
