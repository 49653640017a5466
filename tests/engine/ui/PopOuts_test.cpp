#include "engine/ui/PopOuts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::ScreenOverlay;

// On an 800 x 600 canvas: a panel 200 x 100 centred at (400, 300) holding an icon, and an image
// beside it. Each is a plain rectangle, six vertices.
constexpr const char* SCENE = R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas",
  "referenceResolution": [800, 600]}], "children": [
  {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
    {"type": "Image", "color": [1, 0.5, 0.5, 1]}], "children": [
    {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [40, 40],
      "anchoredPosition": [50, 0]}, {"type": "Image", "color": [1, 1, 1, 0.5]}]}]},
  {"name": "Beside", "components": [{"type": "RectTransform", "sizeDelta": [100, 100],
    "anchoredPosition": [-300, 0]}, {"type": "Image"}]}]}]})";

struct PoppingHUD {
    testing_support::RuntimeFixture fixture{engine::EngineRegistry()};
    engine::ui::PopOuts popOuts;
    ScreenOverlay overlay;

    PoppingHUD() {
        fixture.input().SetScreenSize({800, 600});
        fixture.Load(SCENE);
        popOuts.Watch(Panel(), 0.2f, 0.5f);
    }
    engine::SceneObject& Panel() { return fixture.Object("HUD/Panel"); }
    // One painted frame `dt` seconds long, as the painter draws it.
    std::vector<ScreenOverlay::Vertex> Paint(float dt = 0.05f) {
        overlay.Clear();
        popOuts.Begin();
        for (const auto& drawn : fixture.runtime().ui().DrawOrder()) {
            const std::size_t first = overlay.vertices().size();
            popOuts.DrawUnder(0, overlay);
            const auto& image = static_cast<const engine::ui::Image&>(*drawn.graphic);
            engine::ui::UIPainter::Paint(image, overlay, nullptr);
            popOuts.Drew(image, image.sprite().empty(), overlay, first);
        }
        popOuts.End(overlay, dt);
        return overlay.vertices();
    }
};

// Hidden, the panel's last picture goes on being drawn over the rest for its time, shrinking
// towards its centre and fading out; shown again, it is itself at once.
TEST(PopOuts, AHiddenPanelsPictureShrinksAndFadesOverItsTimeThenIsGone) {
    PoppingHUD hud;
    const auto shown = hud.Paint();
    ASSERT_EQ(shown.size(), 18u) << "panel, icon and the image beside: nothing extra while shown";

    hud.Panel().SetActive(false);
    std::vector<std::vector<ScreenOverlay::Vertex>> frames;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(hud.Paint());
    }
    // The image beside, then the panel and its icon as they were, at 0, 0.05, 0.1 and 0.15 s.
    const glm::vec2 centre{400, 300};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(frames[f].size(), 6u + 12u);
        const float t = 0.25f * static_cast<float>(f);
        for (std::size_t i = 0; i < 12; ++i) {
            const ScreenOverlay::Vertex& was = shown[i];
            const ScreenOverlay::Vertex& now = frames[f][6 + i];
            const glm::vec2 expected = centre + (was.position - centre) * (1.0f - 0.5f * t);
            EXPECT_NEAR(now.position.x, expected.x, 1e-3f);
            EXPECT_NEAR(now.position.y, expected.y, 1e-3f);
            EXPECT_NEAR(now.color.a, was.color.a * (1.0f - t), 1e-5f);
        }
    }
    EXPECT_EQ(frames[4].size(), 6u) << "gone after its 0.2 s";

    // Hidden and at once shown again: no picture on top of the panel itself.
    hud.Paint();
    hud.Panel().SetActive(true);
    EXPECT_EQ(hud.Paint().size(), 18u);
    hud.Panel().SetActive(false);
    hud.Paint();
    hud.Panel().SetActive(true);
    EXPECT_EQ(hud.Paint().size(), 18u);
    hud.popOuts.Forget(hud.Panel());
    hud.Panel().SetActive(false);
    EXPECT_EQ(hud.Paint().size(), 6u) << "forgotten: hidden at once";
}

// The HUD's panel pops out while a canvas above holds one plain image: a small badge, an opaque
// screen over everything, or a translucent one. What it showed goes out under the canvas above,
// unless that canvas hid all of it (nothing of it was seen, so nothing of it goes out).
TEST(PopOuts, APanelGoesOutUnderTheCanvasesAboveAndNotAtAllWhenCoveredWhole) {
    struct Case {
        const char* what;
        const char* cover;  // the upper image's size and colour
        bool popsOut;
    };
    const Case cases[] = {
        {"a badge beside it", R"("sizeDelta": [50, 50], "anchoredPosition": [300, 0]}, {"type":
            "Image", "color": [1, 1, 1, 1])",
         true},
        {"an opaque screen", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, 1])",
         false},
        {"a see-through screen", R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0,
            0]}, {"type": "Image", "color": [0, 0, 0, 0.5])",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json scene = nlohmann::json::parse(SCENE);
        scene["objects"].push_back(nlohmann::json::parse(
            std::string(R"({"name": "Top", "components": [{"type": "Canvas", "referenceResolution":
            [800, 600], "sortingOrder": 5}], "children": [{"name": "Cover", "components": [
            {"type": "RectTransform", )") +
            c.cover + "}]}]}"));
        testing_support::RuntimeFixture fixture{engine::EngineRegistry()};
        ScreenOverlay overlay;
        fixture.input().SetScreenSize({800, 600});
        fixture.world().Provide<ScreenOverlay>(&overlay);
        fixture.Load(scene.dump());
        engine::SceneObject& panel = fixture.Object("HUD/Panel");
        fixture.runtime().ui().PopOutOnHide(panel, 0.2f, 0.5f);
        fixture.Frames(1);
        ASSERT_EQ(overlay.vertices().size(), 24u) << "panel, icon, the image beside, the cover";

        panel.SetActive(false);
        overlay.Clear();
        fixture.Frames(1);
        const auto& v = overlay.vertices();
        if (!c.popsOut) {
            EXPECT_EQ(v.size(), 12u) << "the image beside and the cover only";
            continue;
        }
        ASSERT_EQ(v.size(), 24u);
        // The image beside, the panel's picture going out, then the cover above it.
        EXPECT_FLOAT_EQ(v[6].color.r, 1.0f);
        EXPECT_FLOAT_EQ(v[6].color.g, 0.5f);
        EXPECT_EQ(v[23].color, fixture.Get<engine::ui::Image>("Top/Cover").color());
    }
}

}  // namespace
