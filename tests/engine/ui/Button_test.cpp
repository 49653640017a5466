#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;
using ui_testing::ClickTarget;

// On a 1080 x 1920 screen (scale 1, y down): "Back" fills the screen's lower half; "Front" (drawn
// after it) covers its left half; "Blocker" is an image that takes the pointer over the right
// quarter; "Icon" is a pointer-taking image inside "Front". A second canvas with a lower sorting
// order has a button over everything, drawn first and so beneath.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Game", "components": [{"type": "ClickTarget"}, {"type": "Joystick"}]},
  {"name": "HUD", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
    {"name": "Back", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
      {"type": "Button", "onClick": {"target": "Game", "method": "ClickOnShade"}},
      {"type": "ShadeMarker", "shade": "blue"}]},
    {"name": "Front", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
      {"type": "Button", "onClick": {"target": "Game", "method": "ClickOnShade"}},
      {"type": "ShadeMarker", "shade": "red"}],
     "children": [
      {"name": "Icon", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [100, 100]},
        {"type": "Image", "raycastTarget": true}]},
      {"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Go"}]}]},
    {"name": "Blocker", "components": [
      {"type": "RectTransform", "anchorMin": [0.75, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "raycastTarget": true}]}]},
  {"name": "Under", "components": [{"type": "Canvas", "sortingOrder": 0}], "children": [
    {"name": "Everything", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Button", "onClick": {"target": "Game", "method": "ClickOnPlain"}}]}]}]})";

class ButtonPress : public ::testing::Test {
protected:
    void SetUp() override { fixture.Load(SCENE); }
    engine::ui::UISystem& ui() { return fixture.runtime().ui(); }
    std::string HitPath(glm::vec2 p) {
        const auto hit = ui().HitTest(p);
        return hit.button == nullptr ? "none" : hit.button->gameObject().Path();
    }
    // Pointer edges for one frame, as the window reports them.
    void Frame(bool down, bool up, glm::vec2 p) {
        engine::Input& input = fixture.input();
        input.BeginFrame();
        if (down) {
            input.PressPointer(p);
        }
        if (up) {
            input.ReleasePointer(p);
        }
        fixture.Frames(1);
    }
    void Tap(glm::vec2 p) { Frame(true, true, p); }
    std::vector<std::string>& clicks() { return fixture.Get<ClickTarget>("Game").clicks; }
    RuntimeFixture fixture{ui_testing::UITestRegistry()};
};

TEST_F(ButtonPress, TheTopmostActiveEnabledButtonTakesThePress) {
    struct Case {
        glm::vec2 at;
        const char* button;
    } cases[] = {
        {{700, 1820}, "HUD/Back"},         // only the back button is there
        {{200, 1520}, "HUD/Front"},        // the front button is drawn over the back one
        {{50, 1870}, "HUD/Front"},         // its icon takes the pointer for it
        {{1000, 1820}, "none"},            // the blocking image swallows the press
        {{500, 420}, "Under/Everything"},  // the lower canvas shows through where HUD is empty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitPath(c.at), c.button) << c.at.x << "," << c.at.y;
    }

    fixture.Object("HUD/Front").SetActive(false);
    EXPECT_EQ(HitPath({200, 1520}), "HUD/Back");
    fixture.Get<engine::ui::Button>("HUD/Back").SetEnabled(false);
    EXPECT_EQ(HitPath({200, 1520}), "Under/Everything");
}

TEST_F(ButtonPress, AClickCallsTheHandlerWithTheButtonsOwnMarker) {
    Tap({200, 1520});
    Tap({700, 1820});
    Tap({500, 420});
    Tap({1000, 1820});
    EXPECT_EQ(clicks(), (std::vector<std::string>{"red", "blue", "plain"}));
}

TEST_F(ButtonPress, APressClicksOnlyWhereItStartedAndTheUIIsWhereTargetsAre) {
    Frame(true, false, {200, 1520});
    // Released over another button: nothing is clicked.
    Frame(false, true, {700, 1820});
    EXPECT_TRUE(clicks().empty());
    // A release and a new press in one frame: only the new press counts, where the pointer is.
    Frame(true, false, {200, 1520});
    fixture.input().BeginFrame();
    fixture.input().ReleasePointer({200, 1520});
    fixture.input().PressPointer({700, 1820});
    fixture.Frames(1);
    Frame(false, true, {700, 1820});
    EXPECT_EQ(clicks(), (std::vector<std::string>{"blue"}));

    // The blocker counts as UI though it is no button; open space does not.
    EXPECT_TRUE(ui().IsPointerOverUI({1000, 1820}));
    fixture.Object("Under").SetActive(false);
    EXPECT_FALSE(ui().IsPointerOverUI({500, 420}));
}

TEST_F(ButtonPress, APressOnTheUINeverStartsTheJoystick) {
    auto& stick = fixture.Get<engine::ui::Joystick>("Game");
    fixture.Object("Under").SetActive(false);
    Frame(true, false, {200, 1520});  // a button
    EXPECT_FALSE(stick.held());
    Frame(false, true, {200, 1520});
    Frame(true, false, {1000, 1820});  // the blocking image
    EXPECT_FALSE(stick.held());
    Frame(false, true, {1000, 1820});
    Frame(true, false, {500, 420});  // open space
    EXPECT_TRUE(stick.held());
}

struct BadBinding {
    const char* name;
    const char* button;
    const char* error;
};

void PrintTo(const BadBinding& bad, std::ostream* os) {
    *os << bad.name << ": " << bad.button;
}

class ButtonBindingErrors : public ::testing::TestWithParam<BadBinding> {};

TEST_P(ButtonBindingErrors, AreSceneLoadErrorsAtTheBindingsPath) {
    const std::string scene = std::string(R"({"objects": [
      {"name": "Game", "components": [{"type": "ClickTarget"}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "RectTransform"}, )") +
                              GetParam().button + "]}]}]}";
    RuntimeFixture f(ui_testing::UITestRegistry());
    try {
        f.Load(scene);
        FAIL() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        ASSERT_EQ(e.errors().size(), 1u) << e.what();
        EXPECT_EQ(e.errors()[0], GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBindingErrors,
    ::testing::Values(
        BadBinding{
            "UnknownMethod",
            R"({"type": "Button", "onClick": {"target": "Game", "method": "ClickOnSettings"}})",
            "test.json: $.objects[1].children[0].components[1].onClick: object 'Game' has "
            "no click handler named \"ClickOnSettings\" (it has ClickTarget.ClickOnPlain, "
            "ClickTarget.ClickOnShade)"},
        BadBinding{"UnknownObject",
                   R"({"type": "Button", "onClick": {"target": "Gam", "method": "ClickOnPlain"}})",
                   "test.json: $.objects[1].children[0].components[1].onClick: no object at path "
                   "\"Gam\""},
        BadBinding{"ObjectWithoutHandlers",
                   R"({"type": "Button", "onClick": {"target": "HUD", "method": "ClickOnPlain"}})",
                   "test.json: $.objects[1].children[0].components[1].onClick: object 'HUD' has "
                   "no click handler named \"ClickOnPlain\" (it has none)"},
        BadBinding{"MissingMarker",
                   R"({"type": "Button", "onClick": {"target": "Game", "method": "ClickOnShade"}})",
                   "test.json: $.objects[1].children[0].components[1].onClick: click handler "
                   "ClickOnShade takes the button's ui_testing::ShadeMarker, but object 'HUD/Go' "
                   "has none"},
        BadBinding{"MalformedBinding", R"({"type": "Button", "onClick": "ClickOnPlain"})",
                   "test.json: $.objects[1].children[0].components[1].onClick: expected "
                   "{\"target\": object path, \"method\": name}, got the string \"ClickOnPlain\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
