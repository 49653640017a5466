/*
 * Drives a joystick loaded from a small JSON scene through the engine's input, one frame at a
 * time, and checks its deflection, its held state and what it draws. Input is reported after
 * BeginFrame and before the frame runs, and the results are then read from the component. The
 * drawing tests lend the world an overlay, and in one case a sprite atlas, that live on the test's
 * stack, and take them back at the end. Pointer positions count y downwards while the stick's
 * vertical value is positive upwards, so expected signs flip between the two.
 */
#include "engine/ui/Joystick.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/platform/EngineTypes.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// The sizes give the tests round numbers: with a radius of 90, a drag of 45 pixels is a deflection
// of 0.5, and the knob is a third of the base.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Stick", "components": [{"type": "Joystick", "radius": 90, "knobRadius": 30}]}
]})";

// GoogleTest builds a new fixture for each test, so a changed stick setting or a pointer left down
// does not reach the next one.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() : fixture(engine::EngineRegistry()) { fixture.Load(SCENE); }

    // One frame as the window runs it: forget the last frame's edges, report what happened, step.
    void Frame(const std::function<void(engine::Input&)>& happen = {}) {
        engine::Input& input = fixture.input();
        input.BeginFrame();
        // Calling an empty std::function would throw, so a frame without input skips the call.
        if (happen) {
            happen(input);
        }
        fixture.Frames(1);
    }
    engine::ui::Joystick& stick() { return fixture.Get<engine::ui::Joystick>("Stick"); }
    glm::vec2 value() { return {stick().Horizontal(), stick().Vertical()}; }

    testing_support::RuntimeFixture fixture;
};

// The pointer goes down once and is then moved from case to case without a release, so each offset
// counts from (400, 300), not from the case before. The offset is divided by the radius, y is
// flipped and the length is held to 1. (355, 255) is 45 left and 45 up, giving (-0.5, 0.5). (490,
// 390) is 90 right and 90 down, about 127 long, and so shortens to (0.707, -0.707).
TEST_F(JoystickTest, DeflectionFollowsThePointerFromWhereItWentDownUpToTheRadius) {
    struct Case {
        glm::vec2 to;
        glm::vec2 expected;
    };
    // The knob check after the loop depends on the last case, so a new case belongs before it.
    const Case cases[] = {
        {{400, 300}, {0, 0}},
        {{490, 300}, {1, 0}},
        {{400, 345}, {0, -0.5f}},
        {{355, 255}, {-0.5f, 0.5f}},
        {{400 + 900, 300}, {1, 0}},
        {{400, 300 - 900}, {0, 1}},
        {{490, 390}, {0.70710677f, -0.70710677f}},
    };
    Frame([](engine::Input& in) { in.PressPointer({400, 300}); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.to.x << ", " << c.to.y);
        Frame([&](engine::Input& in) { in.MovePointer(c.to); });
        EXPECT_NEAR(value().x, c.expected.x, 1e-5f);
        EXPECT_NEAR(value().y, c.expected.y, 1e-5f);
    }
    EXPECT_TRUE(stick().held());
    // The base stays where the press landed even though the pointer went 900 pixels away.
    EXPECT_EQ(stick().baseCentre(), glm::vec2(400, 300));
    // The knob stops on the rim: 400 + 63.64 = 463.64, not at the pointer's 490.
    EXPECT_NEAR(stick().knobCentre().x, 400 + 90 * 0.70710677f, 1e-3f);
}

TEST_F(JoystickTest, ReleasingThePointerReturnsTheKnobAndZeroesTheInput) {
    Frame([](engine::Input& in) { in.PressPointer({100, 100}); });
    Frame([](engine::Input& in) { in.MovePointer({190, 100}); });
    // Without a full deflection first, the zero after the release would prove nothing.
    ASSERT_FLOAT_EQ(stick().Horizontal(), 1.0f);
    Frame([](engine::Input& in) { in.ReleasePointer({190, 100}); });
    EXPECT_EQ(value(), glm::vec2(0.0f));
    EXPECT_FALSE(stick().held());
    EXPECT_EQ(stick().knobCentre(), stick().baseCentre());
}

TEST_F(JoystickTest, AnOpenedMenuReleasesTheStickUntilThePointerGoesDownAgain) {
    Frame([](engine::Input& in) { in.PressPointer({100, 100}); });
    Frame([](engine::Input& in) { in.MovePointer({100, 10}); });
    ASSERT_FLOAT_EQ(stick().Vertical(), 1.0f);
    // Called between frames, and checked before another one runs: the value and the knob must
    // reset within the call itself.
    stick().OnMenuOpened();
    EXPECT_EQ(value(), glm::vec2(0.0f));
    EXPECT_EQ(stick().knobCentre(), stick().baseCentre());
    // The finger is still down and moving, but the stick stays released.
    Frame([](engine::Input& in) { in.MovePointer({100, 200}); });
    // The pointer is now 100 below its press, which would read as full down if the stick were
    // still held.
    EXPECT_EQ(value(), glm::vec2(0.0f));
    Frame([](engine::Input& in) { in.ReleasePointer({100, 200}); });
    Frame([](engine::Input& in) { in.PressPointer({300, 300}); });
    Frame([](engine::Input& in) { in.MovePointer({255, 300}); });
    // The second press sets a new centre: 255 is 45 left of 300, so -45 / 90 = -0.5.
    EXPECT_FLOAT_EQ(stick().Horizontal(), -0.5f);
}

TEST_F(JoystickTest, ForwardedPointerEventsDriveItWhenItDoesNotFollowThePointer) {
    // With this off, a press seen by the input does not take hold of the stick; it needs
    // OnPointerDown.
    stick().followPointer = false;
    Frame([](engine::Input& in) { in.PressPointer({50, 50}); });
    EXPECT_FALSE(stick().held());
    stick().OnPointerDown({{50, 50}, 0});
    // Only the press is forwarded. The move comes from the input as usual: 45 / 90 = 0.5.
    Frame([](engine::Input& in) { in.MovePointer({95, 50}); });
    EXPECT_FLOAT_EQ(stick().Horizontal(), 0.5f);
    // The forwarded release zeroes the value at once, with no frame in between.
    stick().OnPointerUp({{95, 50}, 0});
    EXPECT_EQ(value(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, KeysStandInForTheStickWhenNoPointerHoldsIt) {
    using engine::Key;
    struct Case {
        std::vector<Key> keys;
        glm::vec2 expected;
    };
    // One over the square root of two: two keys at right angles give a diagonal of length 1, so
    // walking diagonally is no faster than walking straight.
    const float d = 0.70710677f;
    // Letters and arrows count alike and can be mixed, opposite keys cancel out, and a key with no
    // direction adds nothing.
    const Case cases[] = {
        {{Key::W}, {0, 1}},         {{Key::Down}, {0, -1}},     {{Key::Left}, {-1, 0}},
        {{Key::D}, {1, 0}},         {{Key::W, Key::D}, {d, d}}, {{Key::S, Key::Left}, {-d, -d}},
        {{Key::A, Key::D}, {0, 0}}, {{Key::Space}, {0, 0}},
    };
    for (const Case& c : cases) {
        Frame([&](engine::Input& in) {
            for (Key k : c.keys) {
                in.PressKey(k);
            }
        });
        EXPECT_NEAR(value().x, c.expected.x, 1e-5f) << c.keys.size() << " keys";
        EXPECT_NEAR(value().y, c.expected.y, 1e-5f) << c.keys.size() << " keys";
        // Keys stay down from frame to frame, so they are let go here before the next case presses
        // its own.
        Frame([](engine::Input& in) { in.ReleaseAll(); });
        EXPECT_EQ(value(), glm::vec2(0.0f));
    }
}

// The scripted value passes through unchanged: (0.25, -1) is slightly longer than 1 and is still
// read back exactly.
TEST_F(JoystickTest, WithoutPointerOrKeysItReadsTheScriptedStick) {
    fixture.input().SetStick({0.25f, -1.0f});
    Frame();
    EXPECT_EQ(value(), glm::vec2(0.25f, -1.0f));
    // A held pointer takes precedence over the script. It has not moved from its press point, so
    // the value is zero although the scripted stick is still set.
    Frame([](engine::Input& in) { in.PressPointer({10, 10}); });
    EXPECT_EQ(value(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, DrawsBaseAndKnobOnTheOverlayOnlyWhileHeld) {
    engine::ScreenOverlay overlay;
    // The world is given a pointer to a local of this test, which is destroyed before the fixture.
    // That is why the test ends by providing nullptr.
    fixture.world().Provide<engine::ScreenOverlay>(&overlay);
    Frame();
    EXPECT_TRUE(overlay.vertices().empty());
    Frame([](engine::Input& in) { in.PressPointer({200, 200}); });
    ASSERT_FALSE(overlay.vertices().empty());
    // The base comes first, centred where the pointer went down.
    EXPECT_EQ(overlay.vertices().front().position, glm::vec2(200, 200));
    EXPECT_EQ(overlay.vertices().front().color, stick().baseColor);
    // The knob is drawn after the base, so the last vertex carries its colour.
    EXPECT_EQ(overlay.vertices().back().color, stick().knobColor);
    fixture.world().Provide<engine::ScreenOverlay>(nullptr);
}

// Shown at rest, it sits at its anchor with the knob showing the keys' or script's deflection,
// and moves under the finger once held.
TEST_F(JoystickTest, ShownAtRestItWaitsAtItsAnchorAndItsKnobFollowsTheKeys) {
    engine::ScreenOverlay overlay;
    fixture.world().Provide<engine::ScreenOverlay>(&overlay);
    fixture.input().SetScreenSize({400, 800});
    stick().showAtRest = true;
    stick().restAnchor = {0.5f, 0.75f};
    Frame();
    ASSERT_FALSE(overlay.vertices().empty());
    // The anchor is a fraction of the screen counted from the top left: 0.5 * 400 = 200 and 0.75 *
    // 800 = 600.
    EXPECT_EQ(overlay.vertices().front().position, glm::vec2(200, 600));
    // Cleared by hand so that the vertices read next come from the next frame alone.
    overlay.Clear();
    fixture.input().SetStick({1.0f, 0.0f});
    Frame();
    // The knob's disc is the last drawn; its centre is its first vertex.
    const std::size_t knobFirst = overlay.vertices().size() / 2;
    // Base and knob use the same number of vertices, so the second half begins with the knob. Full
    // right puts it one radius from the anchor: 200 + 90 = 290.
    EXPECT_EQ(overlay.vertices()[knobFirst].position, glm::vec2(290, 600));
    overlay.Clear();
    Frame([](engine::Input& in) { in.PressPointer({50, 100}); });
    // Once held, the base leaves its anchor for the press point.
    EXPECT_EQ(overlay.vertices().front().position, glm::vec2(50, 100));
    fixture.world().Provide<engine::ScreenOverlay>(nullptr);
}

// Sized to the screen, the stick's radius is the fraction of the short side, portrait or
// landscape, and the knob keeps its share; the deflection still runs to 1 at that radius.
TEST_F(JoystickTest, SizedToTheScreenItTakesAFractionOfTheShortSide) {
    struct Case {
        glm::vec2 screen;
        float radius;
    };
    // An eighth of the short side: 540 gives 67.5, 720 gives 90 and 1080 gives 135.
    const Case cases[] = {
        {{540, 1170}, 67.5f},
        {{1280, 720}, 90.0f},
        {{1080, 1920}, 135.0f},
        // No known screen: the set radius.
        {{0, 0}, 90.0f},
    };
    stick().shortSideFraction = 0.125f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << " x " << c.screen.y);
        fixture.input().SetScreenSize(c.screen);
        Frame([](engine::Input& in) { in.PressPointer({300, 300}); });
        // Half the expected radius, so a deflection of 0.5 shows that the input uses the same
        // radius as the drawing.
        Frame([&](engine::Input& in) { in.MovePointer({300 + c.radius / 2, 300}); });
        EXPECT_FLOAT_EQ(stick().drawnRadius(), c.radius);
        // The scene's 30 to 90 proportion is kept at each size.
        EXPECT_FLOAT_EQ(stick().drawnKnobRadius(), c.radius / 3);
        EXPECT_NEAR(stick().Horizontal(), 0.5f, 1e-5f);
        // Let go before the screen changes, so that the next case starts with a press of its own.
        Frame([](engine::Input& in) { in.ReleasePointer({300, 300}); });
    }
}

TEST(JoystickPictures, BaseAndKnobShowTheirImagesSpritesOverTheirDiscsInTheImagesColours) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    // As in the game's scene: the images sit outside any canvas, so only the stick draws them.
    fixture.Load(R"({"objects": [{"name": "Stick", "components": [{"type": "Joystick",
        "radius": 90, "knobRadius": 30, "baseImage": "Stick/Base", "knobImage": "Stick/Knob"}],
      "children": [
        {"name": "Base", "components": [{"type": "RectTransform"},
          {"type": "Image", "sprite": "joystickRing", "color": [1, 1, 1, 0.6]}]},
        {"name": "Knob", "components": [{"type": "RectTransform"},
          {"type": "Image", "sprite": "joystickKnob"}]}]}]})");
    engine::ScreenOverlay overlay;
    engine::SpriteAtlas sprites;
    fixture.world().Provide<engine::ScreenOverlay>(&overlay);
    fixture.world().Provide<engine::SpriteAtlas>(&sprites);
    fixture.input().BeginFrame();
    fixture.input().PressPointer({200, 200});
    fixture.Frames(1);
    const auto& v = overlay.vertices();
    // Each picture is a rectangle of six vertices, so the knob's begin at index 6 and no vertices
    // are left for discs.
    ASSERT_EQ(v.size(), 12u) << "two pictures";
    // The base's top left corner, one radius from the press: 200 - 90 = 110.
    EXPECT_EQ(v[0].position, glm::vec2(110, 110));
    EXPECT_EQ(v[0].uv, sprites.Find("joystickRing")->UvAt({0, 0}));
    EXPECT_EQ(v[0].color, glm::vec4(1, 1, 1, 0.6f));
    // The pointer has not moved, so the knob is centred on the press too: 200 - 30 = 170.
    EXPECT_EQ(v[6].position, glm::vec2(170, 170));
    EXPECT_EQ(v[6].uv, sprites.Find("joystickKnob")->UvAt({0, 0}));
    fixture.world().Provide<engine::ScreenOverlay>(nullptr);
    fixture.world().Provide<engine::SpriteAtlas>(nullptr);
}

// Anchors count y from the bottom, so 0.5 to 1 is the upper half, pixels 0 to 960. The press at y
// 300 lands on the image and is kept from the stick; the one at 1500 misses it and starts the
// stick.
TEST(JoystickOverUI, APressThatLandsOnTheUIDoesNotStartTheStick) {
    testing_support::RuntimeFixture fixture(engine::EngineRegistry());
    // The UI's screen is 1080 x 1920; its top half takes the pointer.
    fixture.Load(R"({"objects": [
      {"name": "Stick", "components": [{"type": "Joystick"}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Top", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "raycastTarget": true}]}]}
    ]})");
    auto& stick = fixture.Get<engine::ui::Joystick>("Stick");
    engine::Input& input = fixture.input();
    for (auto [at, starts] :
         {std::pair{glm::vec2(540, 300), false}, std::pair{glm::vec2(540, 1500), true}}) {
        input.BeginFrame();
        input.PressPointer(at);
        fixture.Frames(1);
        EXPECT_EQ(stick.held(), starts) << "pressed at y " << at.y;
        // Released in a frame of its own, so that the second position is a new press and not a
        // move.
        input.BeginFrame();
        input.ReleasePointer(at);
        fixture.Frames(1);
    }
}

}  // namespace
