#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/HeadlessRunner.h"
#include "tests/engine/ui/UITestTypes.h"
#include "tests/support/TempDir.h"

namespace {

// A scripted press goes through the pointer input: the handler runs in the frame that the press
// is due, and a press where another element lies on top reaches that element instead.
class SimPress : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir / "scene.json") << R"({"objects": [
          {"name": "Game", "components": [{"type": "ClickTarget"}]},
          {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "Go", "components": [{"type": "RectTransform"},
              {"type": "Button", "onClick": {"target": "Game", "method": "ClickOnShade"}},
              {"type": "ShadeMarker", "shade": "blue"}]},
            {"name": "Cover", "active": false, "components": [{"type": "RectTransform"},
              {"type": "Image", "raycastTarget": true},
              {"type": "Button", "onClick": {"target": "Game", "method": "ClickOnShade"}},
              {"type": "ShadeMarker", "shade": "red"}]},
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
    }

    int Run(const std::string& script) {
        std::ofstream(dir / "script.json") << script;
        engine::HeadlessOptions options;
        options.scene = dir / "scene.json";
        options.script = dir / "script.json";
        options.frames = 30;
        options.trace = (dir / "trace.jsonl").string();
        std::ostringstream out, err;
        const int status =
            engine::HeadlessRunner(ui_testing::UITestRegistry()).Run(options, out, err);
        error = err.str();
        std::ifstream in(dir / "trace.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        trace = text.str();
        return status;
    }

    // A folder of each run's own: ctest runs the tests side by side, and other build trees may
    // run the same ones at the same time.
    testing_support::TempDir temp;
    const std::filesystem::path dir = temp.Path();
    std::string error;
    std::string trace;
};

TEST_F(SimPress, RunsTheButtonsHandlerInTheFrameItIsDue) {
    ASSERT_EQ(Run(R"([{"at": 0.25, "press": "HUD/Go"}])"), 0) << error;
    // 0.25 s is the start of frame 16 at 60 frames a second, whose game time reads 16/60.
    EXPECT_EQ(
        trace,
        "{\"frame\":16,\"t\":0.266667,\"kind\":\"ui.click\",\"button\":\"HUD/Go\"}\n"
        "{\"frame\":16,\"t\":0.266667,\"kind\":\"event\",\"source\":\"ClickTarget\",\"event\":"
        "\"OnClicked\",\"args\":[\"blue\"]}\n");
}

TEST_F(SimPress, APressUnderACoveringElementReachesTheCover) {
    // There is no script input to switch objects, so the cover is switched on by a scene copy.
    std::string scene;
    {
        std::ifstream in(dir / "scene.json");
        std::stringstream text;
        text << in.rdbuf();
        scene = text.str();
    }
    scene.replace(scene.find("\"active\": false"), 15, "\"active\": true");
    std::ofstream(dir / "scene.json") << scene;
    ASSERT_EQ(Run(R"([{"at": 0, "press": "HUD/Go"}])"), 0) << error;
    // The cover's own button takes the press: it was made, and only the topmost element had it.
    EXPECT_EQ(trace,
              "{\"frame\":1,\"t\":0.016667,\"kind\":\"ui.click\",\"button\":\"HUD/Cover\"}\n"
              "{\"frame\":1,\"t\":0.016667,\"kind\":\"event\",\"source\":\"ClickTarget\",\"event\":"
              "\"OnClicked\",\"args\":[\"red\"]}\n");
}

TEST_F(SimPress, PathsWithoutAButtonAreRefusedBeforeTheRun) {
    EXPECT_EQ(Run(R"([{"at": 0, "press": "HUD/Goo"}, {"at": 1, "press": "HUD/Label"},
                      {"at": 2, "press": 3}])"),
              1);
    const std::string script = (dir / "script.json").string();
    EXPECT_EQ(error, script + ": $[2].press: expected the object path of a button\n");
    EXPECT_EQ(Run(R"([{"at": 0, "press": "HUD/Goo"}, {"at": 1, "press": "HUD/Label"}])"), 1);
    // A slip is answered with the nearest button's path.
    EXPECT_EQ(error, script +
                         ": $[0].press: no object at path \"HUD/Goo\" to press; did you mean "
                         "\"HUD/Go\"?\n" +
                         script + ": $[1].press: object 'HUD/Label' has no Button to press\n");
    EXPECT_EQ(trace, "");
}

}  // namespace
