#include "engine/platform/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/EngineTypes.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSession.h"
#include "engine/render/PngFile.h"
#include "tests/engine/render/OffscreenGl.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A small scene of engine types: something to draw, a light, a HUD label and the joystick.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [25, 0, 0],
   "components": [{"type": "Camera"}]},
  {"name": "Rock", "components": [
    {"type": "MeshFilter", "shape": "rock", "size": [2, 1.5, 2], "seed": 2},
    {"type": "MeshRenderer"}]},
  {"name": "Stick", "components": [{"type": "Joystick"}]},
  {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Hi"}]}]}
]})";

class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::UseOffscreenGl();
        try {
            engine::Window probe("probe", {16, 16});
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL context can be created here: " << e.what();
        }
        // ctest runs this fixture's tests side by side: each has a folder of its own.
        dir = temp.Path();
        options.size = {64, 48};
        options.mute = true;
        scene = dir / "scene.json";
        std::ofstream(scene) << SCENE;
    }
    int Run() { return engine::WindowRunner(engine::EngineRegistry()).Run(options, out, err); }

    testing_support::TempDir temp;
    fs::path dir;
    fs::path scene;
    engine::WindowOptions options;
    std::ostringstream out, err;
};

TEST_F(WindowRunnerTest, AScreenshotRunWritesTheLastFrameAtTheWindowsSize) {
    options.scene = scene;
    options.frames = 3;
    options.screenshot = dir / "main.png";
    // A picture left by an earlier test run could otherwise be read in place of a new one.
    // Removing a file that does not exist is no error.
    fs::remove(*options.screenshot);
    ASSERT_EQ(Run(), 0) << err.str();
    const engine::Image image = engine::PngFile::Read(*options.screenshot);
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_NE(out.str().find("after 3 frames"), std::string::npos) << out.str();
}

TEST_F(WindowRunnerTest, AScreenshotDrawsTheWorldAtTheRenderScaleGiven) {
    options.scene = scene;
    std::vector<engine::Image> shots;
    for (const float scale : {1.0f, 0.25f}) {
        options.renderScale = scale;
        // The scale is part of the name, as in "scaled0.250000.png", so the second run does not
        // overwrite the first picture.
        options.screenshot = dir / ("scaled" + std::to_string(scale) + ".png");
        ASSERT_EQ(Run(), 0) << err.str();
        shots.push_back(engine::PngFile::Read(*options.screenshot));
    }
    // Same window, the rock drawn from a quarter of the pixels: a softer, different picture.
    EXPECT_EQ(shots[1].width, 64);
    EXPECT_EQ(shots[1].height, 48);
    EXPECT_NE(shots[0].rgba, shots[1].rgba);
}

TEST_F(WindowRunnerTest, BadScenesAndUnwritableScreenshotsEndWithAnErrorNamingThem) {
    const fs::path bad = dir / "bad.json";
    std::ofstream(bad) << R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})";
    options.scene = bad;
    options.screenshot = dir / "never.png";
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.str().find("bad.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Nope"), std::string::npos) << err.str();

    err.str("");
    options.scene = scene;
    options.screenshot = dir / "no such folder" / "shot.png";
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.str().find("shot.png"), std::string::npos) << err.str();

    // A disk that fills as the file is written: the write fails, and nothing says "wrote".
    err.str("");
    out.str("");
    options.screenshot = "/dev/full";
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.str().find("/dev/full: cannot write the PNG file: No space left on device"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str().find("wrote"), std::string::npos) << out.str();
}

int flushes = 0;
void CountFlush() {
    ++flushes;
}

// Losing focus is where a player may close the game without quitting: what it saved is waited
// for then, and the world stands still.
TEST_F(WindowRunnerTest, LosingFocusWaitsForTheWritesUnderWay) {
    engine::DataDirectory::OnFlushWrites(&CountFlush);
    options.scene = scene;
    int status = -1;
    auto session = engine::WindowSession::Open(engine::EngineRegistry(), options, out, err, status);
    ASSERT_TRUE(session) << err.str();
    EXPECT_FALSE(session->Frame().paused);
    EXPECT_EQ(flushes, 0);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&lost);
    EXPECT_TRUE(session->Frame().paused);
    EXPECT_EQ(flushes, 1);
    engine::DataDirectory::OnFlushWrites(nullptr);
}

// A watched game: an edit that does not load shows over the game, which plays on (behind the
// editor too), and the fix rebuilds the world and takes the errors away.
TEST_F(WindowRunnerTest, AWatchedSceneShowsABrokenEditOverTheGameAndReloadsTheFix) {
    options.scene = scene;
    options.watch = true;
    int status = -1;
    auto session = engine::WindowSession::Open(engine::EngineRegistry(), options, out, err, status);
    ASSERT_TRUE(session) << err.str();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&lost);
    EXPECT_FALSE(session->Frame().paused) << "a watched game plays on behind the editor";
    const engine::Runtime* first = &session->runtime();
    // Frames until `done`, for at most a few seconds of the wall clock.
    const auto frameUntil = [&session](const auto& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            ASSERT_FALSE(session->Frame().exit);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    std::ofstream(scene) << R"({"objects": [{"name": "Rock", "components": [{"type": "Nope"}]}]})";
    frameUntil([&] { return session->showsReloadErrors(); });
    EXPECT_TRUE(session->showsReloadErrors());
    EXPECT_EQ(&session->runtime(), first) << "the last good world plays on";
    EXPECT_NE(err.str().find("Nope"), std::string::npos) << err.str();
    const int frames = session->frames();

    std::ofstream(scene) << SCENE;
    frameUntil([&] { return !session->showsReloadErrors(); });
    EXPECT_FALSE(session->showsReloadErrors());
    EXPECT_NE(&session->runtime(), first);
    EXPECT_GT(session->frames(), frames);
    EXPECT_NE(session->runtime().world().scene().Find("Rock"), nullptr);
}

}  // namespace
