#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/EngineTypes.h"
#include "engine/platform/Window.h"
#include "engine/render/PngFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// A small fixed scene with every kind of thing the game draws: sky over the top third, the
// island and the water with their textures, a rock, gems, the pickaxe, a box, light from the side,
// an overlay disc like the joystick's, and a HUD with a rounded panel, a bar, a ring filling up, a
// large label and a small one, and a label in the world against the sky.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 3.5, -9.5], "rotation": [13, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 45, "fogStart": 15, "fogEnd": 40}]},
  {"name": "Water", "position": [0, -0.4, 0], "components": [
    {"type": "MeshFilter", "shape": "water", "size": [80, 0, 80], "segments": 16},
    {"type": "MeshRenderer", "color": [0.2, 0.5, 0.8, 1],
     "materials": [{"texture": "water", "tiling": [10, 10], "offset": [0.3, 0]}]}]},
  {"name": "Island", "components": [
    {"type": "MeshFilter", "shape": "island", "size": [12, 2, 9], "seed": 4},
    {"type": "MeshRenderer", "materials": [{"texture": "grass", "tiling": [3, 2]}]}]},
  {"name": "Rock", "position": [-2.5, 0, 1], "components": [
    {"type": "MeshFilter", "shape": "rock", "size": [2, 1.5, 2], "seed": 2},
    {"type": "MeshRenderer", "color": [0.6, 0.58, 0.56, 1]}]},
  {"name": "Gem 1", "position": [0.5, 0.4, -1], "components": [
    {"type": "MeshFilter", "shape": "gem", "size": [0.5, 0.7, 0.5]},
    {"type": "MeshRenderer", "color": [0.15, 0.3, 0.85, 1]}]},
  {"name": "Gem 2", "position": [1.3, 0.4, -1.4], "rotation": [0, 30, 0], "components": [
    {"type": "MeshFilter", "shape": "gem", "size": [0.5, 0.7, 0.5]},
    {"type": "MeshRenderer", "color": [0.85, 0.25, 0.2, 1]}]},
  {"name": "Pickaxe", "position": [2.5, 0, 0.5], "rotation": [0, 0, 20], "components": [
    {"type": "MeshFilter", "shape": "pickaxe", "size": [1.2, 1.6, 1.2]}, {"type": "MeshRenderer"}]},
  {"name": "Box", "position": [0, 0.5, 2], "rotation": [0, 35, 0], "components": [
    {"type": "MeshFilter", "shape": "box"},
    {"type": "MeshRenderer", "color": [0.95, 0.6, 0.2, 1]}]},
  {"name": "Rock label", "position": [-2.5, 2.4, 1], "components": [
    {"type": "WorldText", "text": "Lv 3", "characterSize": 1.2}]},
  {"name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [192, 128]}],
   "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [4, -4], "sizeDelta": [104, 30]},
      {"type": "Image", "color": [0.1, 0.1, 0.2, 0.6], "cornerRadius": 8}]},
    {"name": "Coins", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
       "anchoredPosition": [10, -5], "sizeDelta": [94, 28]},
      {"type": "Text", "text": "Gems 42", "fontSize": 24, "alignment": "MiddleLeft",
       "color": [1, 0.9, 0.3, 1]}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-4, -6], "sizeDelta": [50, 8]},
      {"type": "Image", "color": [0.3, 0.85, 0.4, 1], "fillMethod": "Horizontal",
       "fillAmount": 0.6}]},
    {"name": "Level", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-4, -16], "sizeDelta": [50, 18]},
      {"type": "Text", "text": "Lv 7", "fontSize": 16, "alignment": "MiddleRight"}]},
    {"name": "Ring", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-6, 6], "sizeDelta": [22, 22]},
      {"type": "Image", "color": [1, 1, 1, 0.9], "fillMethod": "Radial", "fillAmount": 0.3}]}]}
]})";

constexpr glm::ivec2 SIZE{192, 128};

// The render matches its reference exactly where it was made. A missing small label ("Lv 7" or
// the one over the rock) changes about 0.3 % of the pixels by more than the threshold and moves
// the mean by 0.15 or more; glyphs drawn as blocks of one colour change over 2 %.
constexpr int PIXEL_THRESHOLD = 24;
constexpr double MAX_PIXELS_OVER = 0.001;
constexpr double MAX_MEAN = 0.1;

// At render scales 0.75 and 0.5, averaged over blocks of 4 x 4, 0.5 % and 3.3 % of the blocks
// differ by more than the threshold and the mean difference is 1.2 and 2.1; drawn through the
// wrong viewport the world differs in over half of them (mean 30 or more). The strip of the HUD
// along the top matches exactly at either scale; drawn into the world's target and stretched with
// it, 10 % and 21 % of its pixels differ.
constexpr double MAX_SHRUNK_PIXELS_OVER = 0.06;
constexpr double MAX_SHRUNK_MEAN = 3.5;
constexpr glm::ivec2 HUD_STRIP{192, 36};

const std::filesystem::path GOLDEN =
    std::filesystem::path(GEM_TEST_DATA_DIR) / "render" / "small_scene.png";

// Renders the scene once in a context of `profile` with the world at `renderScale`; null when this
// system cannot make one.
std::unique_ptr<engine::Image> Render(engine::gl::Profile profile, std::string& reason,
                                      float renderScale = 1.0f) {
    std::unique_ptr<engine::Window> window;
    try {
        window = std::make_unique<engine::Window>("golden", SIZE,
                                                  std::vector<engine::gl::Profile>{profile});
    } catch (const std::exception& e) {
        reason += std::string(e.what()) + "; ";
        return nullptr;
    }
    auto image = std::make_unique<engine::Image>();
    {
        engine::SceneRenderer renderer(window->profile());
        renderer.SetRenderScale(renderScale);
        engine::ScreenOverlay overlay;
        testing_support::RuntimeFixture fixture(engine::EngineRegistry());
        // What the window does: the overlay and the font as services, the size through the input.
        fixture.world().Provide<engine::ScreenOverlay>(&overlay);
        fixture.world().Provide<engine::FontAtlas>(&renderer.font());
        const glm::ivec2 drawable = window->drawableSize();
        fixture.input().SetScreenSize(glm::vec2(drawable));
        fixture.Load(SCENE);
        overlay.AddCircle({28, 100}, 16, {1, 1, 1, 0.4f});
        overlay.AddCircle({34, 96}, 7, {1, 1, 1, 0.8f});
        fixture.Frames(1);
        renderer.Render(fixture.world(), drawable, &overlay);
        EXPECT_EQ(renderer.stats().instances, 7);
        // The two gems share one mesh and one draw call.
        EXPECT_EQ(renderer.stats().drawCalls, 6);
        EXPECT_EQ(renderer.stats().sceneSize,
                  engine::SceneRenderer::SceneSize(drawable, renderScale));
        *image = engine::SceneRenderer::ReadPixels(drawable);
    }
    return image;
}

// Fraction of pixels whose largest channel difference exceeds `threshold`, and the mean
// difference per channel.
struct Difference {
    double overThreshold = 0.0;
    double mean = 0.0;
};

Difference Compare(const engine::Image& a, const engine::Image& b, int threshold) {
    Difference d;
    const std::size_t pixels = a.rgba.size() / 4;
    long total = 0;
    std::size_t over = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
            worst = std::max(worst, diff);
            total += diff;
        }
        over += worst > threshold ? 1 : 0;
    }
    d.overThreshold = static_cast<double>(over) / static_cast<double>(pixels);
    d.mean = static_cast<double>(total) / static_cast<double>(pixels * 3);
    return d;
}

TEST(GoldenImage, TheSmallSceneLooksAsItDidInEveryContextThisSystemOffers) {
    testing_support::UseOffscreenGl();
    std::string reasons;
    struct Rendered {
        const char* name;
        std::unique_ptr<engine::Image> image;
    };
    std::vector<Rendered> rendered;
    for (auto [profile, name] : {std::pair{engine::gl::Profile::ES3, "es3"},
                                 std::pair{engine::gl::Profile::Core33, "core33"}}) {
        if (auto image = Render(profile, reasons)) {
            rendered.push_back({name, std::move(image)});
        }
    }
    if (rendered.empty()) {
        GTEST_SKIP() << "no GL context can be created here: " << reasons;
    }
    if (std::getenv("GEM_UPDATE_GOLDEN") != nullptr) {
        engine::PngFile::Write(GOLDEN, *rendered.front().image);
        GTEST_SKIP() << "wrote " << GOLDEN;
    }
    const engine::Image golden = engine::PngFile::Read(GOLDEN);
    for (const Rendered& r : rendered) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(r.image->width, golden.width);
        ASSERT_EQ(r.image->height, golden.height);
        const Difference d = Compare(*r.image, golden, PIXEL_THRESHOLD);
        if (d.overThreshold > MAX_PIXELS_OVER || d.mean > MAX_MEAN) {
            const auto actual = std::filesystem::path(GEM_BINARY_DIR) /
                                (std::string("small_scene_") + r.name + ".png");
            engine::PngFile::Write(actual, *r.image);
            ADD_FAILURE() << 100.0 * d.overThreshold << "% of pixels differ, mean difference "
                          << d.mean << "; the picture is at " << actual;
        }
    }
}

// The picture averaged over blocks of `block` x `block` pixels.
engine::Image Shrunk(const engine::Image& image, int block) {
    const auto texel = [&image](int x, int y, int c) {
        return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c];
    };
    engine::Image small{image.width / block, image.height / block, {}};
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < block; ++dy) {
                    for (int dx = 0; dx < block; ++dx) {
                        sum += texel(x * block + dx, y * block + dy, c);
                    }
                }
                small.rgba.push_back(static_cast<std::uint8_t>(sum / (block * block)));
            }
        }
    }
    return small;
}

// The pixels of `image` inside a rectangle, top left at `from`, `size` large.
engine::Image Cut(const engine::Image& image, glm::ivec2 from, glm::ivec2 size) {
    engine::Image part{size.x, size.y, {}};
    for (int y = 0; y < size.y; ++y) {
        const auto row = image.rgba.begin() +
                         static_cast<std::ptrdiff_t>(((from.y + y) * image.width + from.x) * 4);
        part.rgba.insert(part.rgba.end(), row, row + size.x * 4);
    }
    return part;
}

TEST(GoldenImage, AtALowerRenderScaleTheWorldStillShowsAndTheHudStaysSharp) {
    testing_support::UseOffscreenGl();
    const engine::Image golden = engine::PngFile::Read(GOLDEN);
    for (const float scale : {0.75f, 0.5f}) {
        SCOPED_TRACE(scale);
        std::string reasons;
        std::unique_ptr<engine::Image> image = Render(engine::gl::Profile::ES3, reasons, scale);
        if (!image) {
            image = Render(engine::gl::Profile::Core33, reasons, scale);
        }
        if (!image) {
            GTEST_SKIP() << "no GL context can be created here: " << reasons;
        }
        ASSERT_EQ(image->width, golden.width);
        ASSERT_EQ(image->height, golden.height);
        // Averaged over blocks of 4 x 4 the world looks like the reference: edges and texels
        // soften, nothing moves.
        const Difference world = Compare(Shrunk(*image, 4), Shrunk(golden, 4), PIXEL_THRESHOLD);
        EXPECT_LE(world.overThreshold, MAX_SHRUNK_PIXELS_OVER) << world.mean;
        EXPECT_LE(world.mean, MAX_SHRUNK_MEAN) << world.overThreshold;
        // The HUD's panel, labels and bar over the sky are drawn at full resolution, as sharp
        // as at scale 1.
        const Difference hud = Compare(Cut(*image, {0, 0}, HUD_STRIP),
                                       Cut(golden, {0, 0}, HUD_STRIP), PIXEL_THRESHOLD);
        EXPECT_LE(hud.overThreshold, MAX_PIXELS_OVER) << hud.mean;
        EXPECT_LE(hud.mean, MAX_MEAN) << hud.overThreshold;
    }
}

TEST(GoldenImage, ADamagedReferenceIsReportedByName) {
    const auto file = std::filesystem::path(GEM_BINARY_DIR) / "not_a.png";
    {
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    try {
        engine::PngFile::Read(file);
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("not_a.png"), std::string::npos) << e.what();
    }
}

}  // namespace
