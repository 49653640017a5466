#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// A match of 0 scales by width, 1 by height, and values between blend the two.
struct ScaleCase {
    glm::vec2 screen;
    float match;
    float scale;
};

// The blend averages the base-2 logarithms of the two ratios to the reference. At 2160 x 960 the
// ratios are 2 and 0.5, their logarithms 1 and -1, the mean 0 and the scale 1, where a plain
// average would give 1.25. At 1080 x 3840 the logarithms are 0 and 1, so the scale is 2 to the
// power 0.5, about 1.414.
TEST(CanvasScale, FollowsWidthHeightOrTheirLogBlend) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},  // the reference itself
        {{540, 960}, 0.0f, 0.5f},    // half size either way
        {{2160, 1920}, 0.0f, 2.0f},  // wider: width decides
        {{2160, 1920}, 1.0f, 1.0f},  // height decides
        {{2160, 960}, 0.5f, 1.0f},   // twice as wide, half as tall: the log blend cancels
        {{1080, 3840}, 0.5f, 1.41421356f},
    };
    for (const auto& c : cases) {
        RuntimeFixture f(ui_testing::UITestRegistry());
        f.input().SetScreenSize(c.screen);
        f.Load(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas",
                   "referenceResolution": [1080, 1920], "matchWidthOrHeight": )" +
               std::to_string(c.match) + "}]}]}");
        const auto& canvas = f.Get<engine::ui::Canvas>("HUD");
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The canvas rectangle is in its own units, so its width times the scale must give back
        // the screen's width.
        EXPECT_NEAR(canvas.rect().max.x * canvas.scaleFactor(), c.screen.x, 1e-2f);
    }
}

// A half-size screen (scale 0.5) makes every canvas unit half a pixel.
class RectLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Half of the 1080 x 1920 reference in both directions, so the scale is 0.5 whichever side
        // decides.
        fixture.input().SetScreenSize({540, 960});
        fixture.Load(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}],
          "children": [
            {"name": "TopRight", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
              "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 100],
              "anchoredPosition": [-20, -40]}]},
            {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
              "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [-100, 60]}],
             "children": [
               {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                 "anchorMax": [0.5, 1], "pivot": [0, 0], "sizeDelta": [0, 0]}]}]},
            {"name": "Pulse", "scale": [2, 2, 1], "components": [{"type": "RectTransform",
              "sizeDelta": [100, 100]}],
             "children": [
               {"name": "Inner", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                 "anchorMax": [1, 1], "sizeDelta": [20, 20]}]}]}]}]})");
    }
    engine::ui::Rect ScreenRect(std::string_view path) {
        return fixture.Get<engine::ui::RectTransform>(path).ScreenRect();
    }
    RuntimeFixture fixture{ui_testing::UITestRegistry()};
};

// Here min is the top left corner and max the bottom right, since screen y grows downwards.
void ExpectRect(const engine::ui::Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// The bar is stretched over 1080 units less 100, so 980 units or 490 pixels, from 25 to 515. Its
// child takes half of that, 245 pixels, and ends at 270.
TEST_F(RectLayout, AnchorsPivotSizeAndPositionResolveToScreenPixels) {
    // Canvas 1080 x 1920 units on 540 x 960 pixels; screen y counts down from the top.
    ExpectRect(ScreenRect("HUD/TopRight"), {540 - 10 - 100, 20}, {530, 20 + 50});
    // Stretched along the bottom, 50 units in from each side.
    ExpectRect(ScreenRect("HUD/Bar"), {25, 930}, {515, 960});
    // The left half of its parent.
    ExpectRect(ScreenRect("HUD/Bar/Fill"), {25, 930}, {270, 960});
}

// The inner element inherits the parent's scale: 20 units * 2 * 0.5 = 20 pixels, centred on the
// corner at (320, 430).
TEST_F(RectLayout, LocalScaleGrowsTheRectangleAndItsChildrenAboutThePivot) {
    // 100 units at scale 2 in a 0.5 canvas: 100 pixels around the centre (270, 480).
    ExpectRect(ScreenRect("HUD/Pulse"), {220, 430}, {320, 530});
    // The child's pivot sits on the parent's scaled top-right corner.
    ExpectRect(ScreenRect("HUD/Pulse/Inner"), {310, 420}, {330, 440});
}

TEST_F(RectLayout, TheSafeAreaInsetsEveryCanvasChild) {
    // 30 pixels for a notch at the top, 10 at the right, 20 for a home bar at the bottom.
    fixture.world().Service<engine::ui::UISystem>().SetSafeAreaInsets({30, 10, 20, 0});
    ExpectRect(ScreenRect("HUD/TopRight"), {540 - 10 - 10 - 100, 20 + 30}, {520, 20 + 50 + 30});
    // Stretched along the safe area's bottom: 530 pixels wide, 20 above the screen's edge.
    ExpectRect(ScreenRect("HUD/Bar"), {25, 910}, {505, 940});
}

TEST(ImageFill, WritesAndSceneDataAreClampedToTheUnitRange) {
    RuntimeFixture f(ui_testing::UITestRegistry());
    f.Load(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform"},
          {"type": "Image", "fillMethod": "Horizontal", "fillAmount": 3}]}]}]})");
    auto& image = f.Get<engine::ui::Image>("HUD/Bar");
    // The scene's 3 is already held to 1 before anything is written from code.
    EXPECT_EQ(image.fillAmount(), 1.0f);
    // NaN needs its own case: its comparisons are all false, so an ordinary clamp would let it
    // through. It must become 0.
    const std::pair<float, float> writes[] = {
        {0.25f, 0.25f}, {-2.0f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [written, held] : writes) {
        image.SetFillAmount(written);
        EXPECT_EQ(image.fillAmount(), held) << written;
    }
}

TEST(UISceneData, AGraphicWithoutARectangleIsRefusedAtLoad) {
    RuntimeFixture f(ui_testing::UITestRegistry());
    try {
        f.Load(R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Label", "components": [{"type": "Text", "text": "hi"}]}]}]})");
        // FAIL returns from the test without throwing by default, so the catch below does not
        // swallow it.
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        // Stops the test unless there is exactly one error, which also makes reading the first one
        // valid.
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_EQ(e.errors()[0],
                  "test.json: $.objects[0].children[0].components[0]: a UI graphic needs a "
                  "RectTransform on its object 'HUD/Label'");
    }
}

}  // namespace
