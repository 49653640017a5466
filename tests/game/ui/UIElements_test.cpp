/*
 * Checks how values written by tag reach Text labels and Image fills. The fixture loads a small
 * JSON scene and takes the UIElementController from the UIProbe component in it; the tests write
 * through that controller, then read the widgets and the recorded trace lines. gtest builds a new
 * fixture object for each test, so each one starts with both labels at "0" and the bar at 0.25.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvalidOperationError.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/ui/UIProbe.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using ui_game_testing::UIProbe;

// "Coin" and "coin" differ only in case, so one lookup has two candidates. "Orphan" names no Text,
// which makes a tag that is found but cannot be written. The fill of 0.25 tells an untouched bar
// from an empty or a full one.
constexpr const char* SCENE = R"({"objects": [
  {"name": "UI", "components": [
    {"type": "UICollection"},
    {"type": "UIFlowControllerInstaller", "_uiCollection": "UI"},
    {"type": "UIElementControllerCollection",
     "Texts": [{"Tag": "Coin", "Text": "UI/Coin"}, {"Tag": "coin", "Text": "UI/Coin2"},
               {"Tag": "Orphan"}],
     "Images": [{"Tag": "XPBar", "Image": "UI/XPBar"}]},
    {"type": "UIElementControllerInstaller", "collection": "UI"}],
   "children": [
    {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]},
    {"name": "Coin2", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]},
    {"name": "XPBar", "components": [{"type": "RectTransform"},
      {"type": "Image", "fillMethod": "Horizontal", "fillAmount": 0.25}]}]},
  {"name": "Probe", "components": [{"type": "UIProbe"}]}]})";

class ElementBinding : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.Load(SCENE);
        // The probe exists only once the scene is loaded, so this must follow Load.
        ui = fixture.Get<UIProbe>("Probe").uIElementController;
    }
    const std::string& Text(const char* path) { return fixture.Get<engine::ui::Text>(path).text(); }
    float Fill() { return fixture.Get<engine::ui::Image>("UI/XPBar").fillAmount(); }

    testing_support::RuntimeFixture fixture{ui_game_testing::UIProbeRegistry()};
    Tessel::uielementcontroller::controller::UIElementController* ui = nullptr;
};

// Both "COIN" and "coin" land in UI/Coin because its entry is listed first; the exact spelling of
// the second entry gives it no priority, so UI/Coin2 keeps "0".
TEST_F(ElementBinding, TagsMatchIgnoringCaseAndTheFirstEntryWins) {
    ui_testing::TraceRecorder trace({"event"});
    ui->SetValue("XPBAR", 0.5f);
    ui->SetValue("COIN", std::string("12"));
    ui->SetValue("coin", std::string("13"));
    EXPECT_EQ(Fill(), 0.5f);
    EXPECT_EQ(Text("UI/Coin"), "13");
    EXPECT_EQ(Text("UI/Coin2"), "0");
    // Traced under the entry's own tag.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{R"(ui.fill {"tag":"XPBar","value":0.5})",
                                                     R"(ui.text {"tag":"Coin","value":"12"})",
                                                     R"(ui.text {"tag":"Coin","value":"13"})"}));
}

// Writing 1.7 leaves the fill at 1 and writing -0.2 leaves it at 0. The trace reports the clamped
// 1, not the 1.7 that was asked for.
TEST_F(ElementBinding, FillsAreClampedByTheImage) {
    ui_testing::TraceRecorder trace({"event"});
    ui->SetValue("XPBar", 1.7f);
    EXPECT_EQ(Fill(), 1.0f);
    ui->SetValue("XPBar", -0.2f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(trace.lines[0], R"(ui.fill {"tag":"XPBar","value":1})");
}

// "Coins" shows that a tag must match whole, not by its beginning. "orphan" does find its entry,
// so its message is about the label and spells the tag as the entry does.
TEST_F(ElementBinding, AMissingTagOrWidgetFailsAndChangesNothing) {
    struct Case {
        std::function<void()> write;
        std::string message;
    } cases[] = {
        // A text entry does not serve a fill, nor an image entry a text.
        {[&] { ui->SetValue("Coin", 0.5f); },
         "Sequence contains no matching element: UIElementControllerCollection has no image "
         "entry tagged \"Coin\""},
        {[&] { ui->SetValue("XPBar", std::string("1")); },
         "Sequence contains no matching element: UIElementControllerCollection has no text "
         "entry tagged \"XPBar\""},
        {[&] { ui->SetValue("Coins", std::string("1")); },
         "Sequence contains no matching element: UIElementControllerCollection has no text "
         "entry tagged \"Coins\""},
        {[&] { ui->SetValue("orphan", std::string("1")); },
         "the text entry tagged \"Orphan\" has no Text label"},
    };
    ui_testing::TraceRecorder trace({"event"});
    for (const auto& c : cases) {
        try {
            c.write();
            // Not fatal, so the remaining cases still run after one that fails to throw.
            ADD_FAILURE() << c.message << ": no error";
        } catch (const engine::ui::InvalidOperationError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Checked once after all four cases: a partial write by any of them would show here or as a
    // trace line.
    EXPECT_EQ(Text("UI/Coin"), "0");
    EXPECT_EQ(Fill(), 0.25f);
    EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
