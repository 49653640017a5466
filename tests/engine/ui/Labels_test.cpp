#include <gtest/gtest.h>

#include <algorithm>
#include <glm/common.hpp>
#include <string>

#include "engine/platform/EngineTypes.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/WorldText.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// Paints one frame of a scene's labels into an overlay of its own.
struct Painted {
    RuntimeFixture fixture{engine::EngineRegistry()};
    engine::ScreenOverlay overlay;
    engine::FontAtlas font{engine::FontAtlas::DEFAULT_FONT};

    // The objects are JSON spliced into the scene's list after the camera: one object, or several
    // separated by commas, without the surrounding brackets.
    explicit Painted(const std::string& objects) {
        fixture.input().SetScreenSize({800, 600});
        fixture.world().Provide<engine::ScreenOverlay>(&overlay);
        fixture.world().Provide<engine::FontAtlas>(&font);
        fixture.Load(R"({"objects": [
          {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}, )" +
                     objects + "]}");
        Paint();
    }
    // Steps only the painter, not a game frame, so a test can switch something and see the result
    // at once. Clearing first keeps the previous picture out of the new one.
    void Paint() {
        overlay.Clear();
        engine::ui::UIPainter(fixture.runtime().ui()).Step(fixture.world());
    }
    // Spans all vertices, plates included. The limits start inside out so that the first vertex
    // sets both; with no vertices they would give a huge negative height, hence the zero.
    float Height() const {
        float top = 1e9f;
        float bottom = -1e9f;
        for (const auto& v : overlay.vertices()) {
            top = std::min(top, v.position.y);
            bottom = std::max(bottom, v.position.y);
        }
        return overlay.vertices().empty() ? 0.0f : bottom - top;
    }
};

float BoundsRight(const engine::ScreenOverlay& overlay) {
    float right = -1e9f;
    for (const auto& v : overlay.vertices()) {
        right = std::max(right, v.position.x);
    }
    return right;
}

// The position is passed as JSON text, such as "[0, 0, 10]"; the scale is applied to all three
// axes.
std::string WorldLabel(const std::string& position, float scale) {
    return R"({"name": "Rock", "position": )" + position + R"(, "scale": [)" +
           std::to_string(scale) + ", " + std::to_string(scale) + ", " + std::to_string(scale) +
           R"(], "components": [{"type": "WorldText", "text": "Lv 3"}]})";
}

TEST(WorldLabels, FollowTheirTransformsScaleAndLeaveWhatTheCameraCannotSee) {
    const float plain = Painted(WorldLabel("[0, 0, 10]", 1)).Height();
    EXPECT_GT(plain, 0.0f);
    // Twice the scale must give twice the height, within half a pixel.
    EXPECT_NEAR(Painted(WorldLabel("[0, 0, 10]", 2)).Height(), 2 * plain, 0.5f);
    // A label tweened up from nothing is invisible at the start.
    EXPECT_TRUE(Painted(WorldLabel("[0, 0, 10]", 0)).overlay.vertices().empty());
    EXPECT_TRUE(Painted(WorldLabel("[0, 0, -10]", 1)).overlay.vertices().empty()) << "behind";
    EXPECT_TRUE(Painted(WorldLabel("[500, 0, 10]", 1)).overlay.vertices().empty()) << "aside";
}

// A rock's "Level 5", line break, "required": both lines drawn, one under the other, on a plate
// drawn first that holds every glyph, the bold pass inside it too.
TEST(WorldLabels, TwoLinesSitOnTheirPlate) {
    // The text's closing quote is added here, so the look must be empty or start with a comma. The
    // doubled backslash in the callers reaches the JSON as \n, which its parser turns into a line
    // break.
    const auto label = [](const std::string& text, const std::string& look) {
        return R"({"name": "Rock", "position": [0, 0, 10], "components": [{"type": "WorldText",
            "text": ")" +
               text + "\"" + look + "}]}";
    };
    const float one = Painted(label("Level 5", "")).Height();
    const float two = Painted(label("Level 5\\nrequired", "")).Height();
    // The factor is below 2 because line spacing need not equal the height of one line's glyphs.
    EXPECT_GT(two, 1.7f * one) << "the second line is drawn below the first";

    const Painted plated(
        label("Level 5\\nrequired", R"(, "plateColor": [0.1, 0.1, 0.2, 0.8], "bold": true)"));
    const auto& vertices = plated.overlay.vertices();
    ASSERT_FALSE(vertices.empty());
    ASSERT_LT(vertices.front().uv.x, 0.0f) << "the plate first, under the glyphs";
    glm::vec2 plateMin(1e9f), plateMax(-1e9f), glyphMin(1e9f), glyphMax(-1e9f);
    for (const auto& v : vertices) {
        // Each vertex widens one of two boxes, the plate's or the glyphs', picked by the sign of
        // its u.
        glm::vec2& lo = v.uv.x < 0.0f ? plateMin : glyphMin;
        glm::vec2& hi = v.uv.x < 0.0f ? plateMax : glyphMax;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_LT(plateMin.x, glyphMin.x);
    EXPECT_LT(plateMin.y, glyphMin.y);
    EXPECT_GT(plateMax.x, glyphMax.x);
    EXPECT_GT(plateMax.y, glyphMax.y);
    // The glyphs are as tall as in the plain two-line label, so neither the plate nor the bold
    // pass stretches the text.
    EXPECT_NEAR(glyphMax.y - glyphMin.y, two, 0.5f);
}

// The looks that keep a label readable over anything: an outline drawn first all round the
// glyphs, a smallest size on the screen (given at a 1080-pixel short side; the 800 x 600 screen
// has 600) that a distant label keeps, and a label at the screen's edge moved inside it.
TEST(WorldLabels, KeepReadableWithAnOutlineASmallestSizeAndInsideTheScreen) {
    const auto label = [](const std::string& position, const std::string& look) {
        return R"({"name": "Gate", "position": )" + position +
               R"(, "components": [{"type": "WorldText", "text": "150", "characterSize": 0.5)" +
               look + "}]}";
    };
    const Painted outlined(label("[0, 0, 10]", R"(, "outlineColor": [0.3, 0.1, 0, 1])"));
    const auto& v = outlined.overlay.vertices();
    ASSERT_FALSE(v.empty());
    glm::vec2 outMin(1e9f), outMax(-1e9f), inMin(1e9f), inMax(-1e9f);
    std::size_t lastOutline = 0;
    std::size_t firstFill = v.size();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const bool outline = v[i].color.r < 0.5f;
        (outline ? outMin : inMin) = glm::min(outline ? outMin : inMin, v[i].position);
        (outline ? outMax : inMax) = glm::max(outline ? outMax : inMax, v[i].position);
        if (outline) {
            lastOutline = i;
        } else {
            firstFill = std::min(firstFill, i);
        }
    }
    EXPECT_LT(lastOutline, firstFill) << "the outline under the glyphs";
    EXPECT_LT(outMin.x, inMin.x);
    EXPECT_LT(outMin.y, inMin.y);
    EXPECT_GT(outMax.x, inMax.x);
    EXPECT_GT(outMax.y, inMax.y);

    const float far = Painted(label("[0, 0, 200]", "")).Height();
    const float kept = Painted(label("[0, 0, 200]", R"(, "minLineHeight": 54)")).Height();
    EXPECT_LT(far, 5.0f);
    // 30 pixels a line on a short side of 600: digits of about 19.
    EXPECT_NEAR(kept, 19.0f, 1.5f);
    EXPECT_NEAR(Painted(label("[0, 0, 5]", R"(, "minLineHeight": 54)")).Height(),
                Painted(label("[0, 0, 5]", "")).Height(), 0.5f)
        << "a near label keeps its size in the world";

    // Its point just inside the right edge (7.7 m off the middle at 10 m): the label's right end
    // would be cut. Past the edge, gone.
    const auto& edge = Painted(label("[7.5, 0, 10]", R"(, "keepOnScreen": true)")).overlay;
    ASSERT_FALSE(edge.vertices().empty());
    for (const auto& vertex : edge.vertices()) {
        EXPECT_LE(vertex.position.x, 800.0f);
    }
    EXPECT_GT(BoundsRight(Painted(label("[7.5, 0, 10]", "")).overlay), 800.0f)
        << "as authored, it is cut";
    EXPECT_TRUE(
        Painted(label("[12, 0, 10]", R"(, "keepOnScreen": true)")).overlay.vertices().empty());
}

// A panel shown over the game covers the labels in the world, as it covers the world.
TEST(WorldLabels, LieUnderEveryCanvas) {
    // The panel is opaque black and has its own canvas; the overlay is drawn in vertex order, so
    // whatever comes last covers the rest.
    const Painted painted(WorldLabel("[0, 0, 10]", 1) + R"(, {"name": "Panel", "components": [
        {"type": "Canvas", "referenceResolution": [800, 600]}, {"type": "RectTransform"},
        {"type": "Image", "color": [0, 0, 0, 1]}]})");
    const auto& vertices = painted.overlay.vertices();
    ASSERT_FALSE(vertices.empty());
    EXPECT_GE(vertices.front().uv.x, 0.0f) << "a glyph of the label first";
    EXPECT_LT(vertices.back().uv.x, 0.0f) << "the panel's flat shape last";
}

// A gate's price: shown while its object and its label are on, gone while either is off, back
// when both are on again.
TEST(WorldLabels, AreShownAndHiddenWithTheirObjectsAndThemselves) {
    Painted painted(R"({"name": "Gate", "position": [0, 0, 10], "children": [
        {"name": "Price", "components": [{"type": "WorldText", "text": "150"}]}]})");
    EXPECT_FALSE(painted.overlay.vertices().empty());
    auto& label = painted.fixture.Get<engine::ui::WorldText>("Gate/Price");
    // Only the parent is switched off; the label's own enabled flag stays on.
    painted.fixture.Object("Gate").SetActive(false);
    painted.Paint();
    EXPECT_TRUE(painted.overlay.vertices().empty()) << "its parent switched off";
    painted.fixture.Object("Gate").SetActive(true);
    // The gate is back on by now, so an empty picture can only come from the label's own switch.
    label.SetEnabled(false);
    painted.Paint();
    EXPECT_TRUE(painted.overlay.vertices().empty()) << "the label switched off";
    label.SetEnabled(true);
    painted.Paint();
    EXPECT_FALSE(painted.overlay.vertices().empty());
}

TEST(TextLabels, AreCutToTheirRectangles) {
    // The text overflows both ways: it is too long for 120 units, and a font size of 40 is more
    // than the 30 units of height. The canvas matches the 800 x 600 screen, so units are pixels.
    const Painted painted(R"({"name": "HUD", "components": [{"type": "Canvas",
        "referenceResolution": [800, 600]}], "children": [
      {"name": "Name", "components": [
        {"type": "RectTransform", "sizeDelta": [120, 30]},
        {"type": "Text", "text": "A label far too long for its box", "fontSize": 40}]}]})");
    ASSERT_FALSE(painted.overlay.vertices().empty());
    // The box is centred: x from 340 to 460, y from 285 to 315.
    for (const auto& v : painted.overlay.vertices()) {
        // The small margin allows for rounding where a glyph is cut exactly on the edge.
        EXPECT_GE(v.position.x, 340.0f - 1e-3f);
        EXPECT_LE(v.position.x, 460.0f + 1e-3f);
        EXPECT_GE(v.position.y, 285.0f - 1e-3f);
        EXPECT_LE(v.position.y, 315.0f + 1e-3f);
        EXPECT_GE(v.uv.x, 0.0f) << "a cut glyph keeps a texture corner inside the atlas";
    }
}

}  // namespace
