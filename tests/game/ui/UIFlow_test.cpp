/*
 * Checks showing and hiding panels by UIType, both through the controller, which also raises
 * events, and through the manager, which changes the panel without them. Each test loads a scene
 * built around its own UIDatas list, because duplicate entries, absent types and entries without
 * an object are all set up there. Results are read from three places: the active flag of the panel
 * objects, the events the probe wrote into heard, and the trace lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Runtime.h"
#include "engine/ui/InvalidOperationError.h"
#include "game/ui/flow/domain/exception/NoUIDataOfUITypeFoundException.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/ui/UIProbe.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Tessel::uiFlowController::domain::exception::NoUIDataOfUITypeFoundException;
using ui_game_testing::UIProbe;

// Panels under "UI": Shop (hidden), Settings and Extra (shown); `datas` is the UICollection.
std::string Scene(const std::string& datas) {
    // The list is spliced in as raw JSON, so it must be a complete array or the whole scene stops
    // parsing.
    return R"({"objects": [
      {"name": "UI", "components": [
        {"type": "UICollection", "UIDatas": )" +
           datas + R"(},
        {"type": "UIFlowControllerInstaller", "_uiCollection": "UI"},
        {"type": "UIElementControllerCollection"},
        {"type": "UIElementControllerInstaller", "collection": "UI"}],
       "children": [{"name": "Shop", "active": false}, {"name": "Settings"}, {"name": "Extra"}]},
      {"name": "Probe", "components": [{"type": "UIProbe"}]}]})";
}

// The type win points at UI/Extra, so a panel is found through its entry's type and not through
// the name of its object.
constexpr const char* ONE_PER_TYPE = R"([{"UIType": "shop", "UIGO": "UI/Shop"},
    {"UIType": "settings", "UIGO": "UI/Settings"}, {"UIType": "win", "UIGO": "UI/Extra"}])";

// Tests call Load themselves instead of relying on SetUp, since the list differs between them;
// probe stays null until then. Load fills the probe's panels in the order Shop, Settings, Extra,
// which is the order of the digits in "all hidden 000".
class PanelFlow : public ::testing::Test {
protected:
    void Load(const std::string& datas) {
        fixture.Load(Scene(datas));
        probe = &fixture.Get<UIProbe>("Probe");
        for (const char* p : {"UI/Shop", "UI/Settings", "UI/Extra"}) {
            probe->panels.push_back(&fixture.Object(p));
        }
    }
    bool Shown(const char* path) { return fixture.Object(path).activeSelf(); }

    testing_support::RuntimeFixture fixture{ui_game_testing::UIProbeRegistry()};
    UIProbe* probe = nullptr;
};

// The second Show and the second Hide change nothing on screen, yet each is announced again: four
// calls give four entries in heard.
TEST_F(PanelFlow, ShowAndHideAreImmediateAndAlwaysAnnounced) {
    Load(ONE_PER_TYPE);
    ui_testing::TraceRecorder trace({"event"});
    probe->uIFlowController->Show(UIType::shop);
    EXPECT_TRUE(Shown("UI/Shop"));
    probe->uIFlowController->Show(UIType::shop);
    probe->uIFlowController->Hide(UIType::settings);
    probe->uIFlowController->Hide(UIType::settings);
    EXPECT_FALSE(Shown("UI/Settings"));
    // Showing one panel never hides another.
    EXPECT_TRUE(Shown("UI/Extra"));
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"shown shop", "shown shop", "hidden settings",
                                                      "hidden settings"}));
    EXPECT_EQ(trace.lines[0], R"(panel {"type":"shop","shown":true})");
    EXPECT_EQ(trace.lines[3], R"(panel {"type":"settings","shown":false})");
}

// Shop starts hidden and Extra shown, so both calls make a real change. The objects switch and the
// panel lines are traced, while heard stays empty.
TEST_F(PanelFlow, TheUseCaseLayerChangesPanelsWithoutEvents) {
    Load(ONE_PER_TYPE);
    ui_testing::TraceRecorder trace;
    probe->uIFlowManager->Show(UIType::shop);
    probe->uIFlowManager->Hide(UIType::win);
    EXPECT_TRUE(Shown("UI/Shop"));
    EXPECT_FALSE(Shown("UI/Extra"));
    EXPECT_TRUE(probe->heard.empty());
    EXPECT_EQ(trace.lines, (std::vector<std::string>{R"(panel {"type":"shop","shown":true})",
                                                     R"(panel {"type":"win","shown":false})"}));
}

TEST_F(PanelFlow, HideAllHidesEveryEntryThenAnnouncesOnce) {
    // Duplicate types do not matter to HideAll.
    Load(R"([{"UIType": "settings", "UIGO": "UI/Settings"},
             {"UIType": "settings", "UIGO": "UI/Extra"}, {"UIType": "shop", "UIGO": "UI/Shop"}])");
    // The probe reads the panels while the event is being raised. Had it come before the hiding,
    // the digits would be 011, as Shop starts hidden and the other two shown.
    probe->uIFlowController->HideAll();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"all hidden 000"}));
}

// Covers four failures: two entries of one type, no entry, an entry that names no object, and an
// entry whose object is gone. The first two raise InvalidOperationError, the last two
// NoUIDataOfUITypeFoundException.
TEST_F(PanelFlow, FailedLookupsThrowBeforeAnythingChanges) {
    Load(R"([{"UIType": "settings", "UIGO": "UI/Settings"},
             {"UIType": "settings", "UIGO": "UI/Extra"}, {"UIType": "ad"},
             {"UIType": "shop", "UIGO": "UI/Shop"}])");
    // Destroyed after loading, so the shop entry is still in the collection but its object is not.
    // It must fail just as "ad" does, which never named an object.
    fixture.runtime().world().scene().DestroyImmediate(fixture.Object("UI/Shop"));
    struct Case {
        UIType type;
        std::string message;
        bool missingObject;
    } cases[] = {
        {UIType::settings,
         "Sequence contains more than one matching element: UICollection has 2 UIData of type "
         "settings",
         false},
        {UIType::win,
         "Sequence contains no matching element: UICollection has no UIData of type win", false},
        {UIType::ad, "No UIData of type ad found in UICollection", true},
        {UIType::shop, "No UIData of type shop found in UICollection", true},
    };
    for (const auto& c : cases) {
        // Show and Hide must fail alike, so the four cases make eight calls.
        for (bool show : {true, false}) {
            try {
                show ? probe->uIFlowController->Show(c.type)
                     : probe->uIFlowController->Hide(c.type);
                ADD_FAILURE() << c.message << ": no error";
            } catch (const NoUIDataOfUITypeFoundException& e) {
                // The flag is checked against the handler that ran, so the right message in the
                // wrong exception type still fails.
                EXPECT_TRUE(c.missingObject);
                EXPECT_EQ(e.what(), c.message);
            } catch (const engine::ui::InvalidOperationError& e) {
                EXPECT_FALSE(c.missingObject);
                EXPECT_EQ(e.what(), c.message);
            }
        }
    }
    // Both panels belong to the duplicated settings type and start shown. Finding them still shown
    // proves that Hide did not act on the first match before noticing the second.
    EXPECT_TRUE(Shown("UI/Settings"));
    EXPECT_TRUE(Shown("UI/Extra"));
    EXPECT_TRUE(probe->heard.empty());
}

// The installer here leaves out _uiCollection, and the error must come from loading itself. Only a
// part of the message is compared, so text around it may change freely.
TEST_F(PanelFlow, AnEmptyCollectionFieldIsACompositionError) {
    try {
        fixture.Load(R"({"objects": [{"name": "UI", "components": [
            {"type": "UIFlowControllerInstaller"}]}]})");
        FAIL() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("installer field _uiCollection is empty"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
