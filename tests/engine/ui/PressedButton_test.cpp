#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/EngineTypes.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/UIPainter.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using engine::ScreenOverlay;
using testing_support::RuntimeFixture;

// On an 800 x 600 canvas: a button 200 x 100 centred at (400, 300) with an icon inside it, and
// an image beside it that belongs to no button. Each is a plain rectangle, six vertices.
constexpr const char* SCENE = R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas",
  "referenceResolution": [800, 600]}], "children": [
  {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
    {"type": "Image", "color": [1, 0.5, 0.5, 1]},
    {"type": "Button", "pressedScale": 0.5, "pressedShade": 0.5}], "children": [
    {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [40, 40],
      "anchoredPosition": [50, 0]}, {"type": "Image", "color": [1, 1, 1, 0.5]}]}]},
  {"name": "Beside", "components": [{"type": "RectTransform", "sizeDelta": [100, 100],
    "anchoredPosition": [-300, 0]}, {"type": "Image"}]}]}]})";

struct PaintedHUD {
    RuntimeFixture fixture{engine::EngineRegistry()};
    ScreenOverlay overlay;

    PaintedHUD() {
        fixture.input().SetScreenSize({800, 600});
        fixture.world().Provide<ScreenOverlay>(&overlay);
        fixture.Load(SCENE);
    }
    ~PaintedHUD() { fixture.world().Provide<ScreenOverlay>(nullptr); }
    void Frame(bool down, bool up, glm::vec2 p) {
        engine::Input& input = fixture.input();
        input.BeginFrame();
        if (down) {
            input.PressPointer(p);
        }
        input.MovePointer(p);
        if (up) {
            input.ReleasePointer(p);
        }
        fixture.Frames(1);
    }
    std::vector<ScreenOverlay::Vertex> Paint() {
        overlay.Clear();
        engine::ui::UIPainter(fixture.runtime().ui()).Step(fixture.world());
        return overlay.vertices();
    }
};

// Each vertex of `pressed` is the same vertex of `rest` scaled by half about the button's centre
// and darkened by half, its alpha kept.
void ExpectPressed(const ScreenOverlay::Vertex& rest, const ScreenOverlay::Vertex& pressed) {
    const glm::vec2 centre{400, 300};
    EXPECT_EQ(pressed.position, centre + (rest.position - centre) * 0.5f);
    EXPECT_EQ(pressed.color, glm::vec4(glm::vec3(rest.color) * 0.5f, rest.color.a));
}

TEST(PressedButton, DrawsSmallerAndDarkerWithAllItHoldsOnlyWhileHeldOverIt) {
    PaintedHUD hud;
    hud.Frame(false, false, {10, 10});
    const auto rest = hud.Paint();
    ASSERT_EQ(rest.size(), 18u);

    hud.Frame(true, false, {400, 300});
    const auto held = hud.Paint();
    ASSERT_EQ(held.size(), rest.size());
    // The button's own image and its icon (the first twelve) are pressed; the image beside not.
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ExpectPressed(rest[i], held[i]);
    }
    for (std::size_t i = 12; i < rest.size(); ++i) {
        EXPECT_EQ(held[i].position, rest[i].position);
        EXPECT_EQ(held[i].color, rest[i].color);
    }

    // Slid off while held, it looks at rest; back over it, pressed again; released, at rest.
    hud.Frame(false, false, {50, 300});
    EXPECT_EQ(hud.Paint()[0].position, rest[0].position);
    hud.Frame(false, false, {420, 310});
    ExpectPressed(rest[0], hud.Paint()[0]);
    hud.Frame(false, true, {420, 310});
    EXPECT_EQ(hud.Paint()[0].position, rest[0].position);
}

}  // namespace
