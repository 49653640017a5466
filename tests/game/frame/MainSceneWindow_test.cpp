/*
 * Runs the shipped main scene for three frames in a 64 by 48 window and reads back the PNG it
 * leaves, so scene loading, the window and the screenshot are tested in one pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/Window.h"
#include "engine/platform/WindowRunner.h"
#include "engine/render/PngFile.h"
#include "game/composition/GameTypes.h"
#include "tests/engine/render/OffscreenGl.h"

namespace {

namespace fs = std::filesystem;

// The game's main scene in the window, as `gemisles play --screenshot` runs it.
TEST(MainSceneWindow, AScreenshotRunOfTheMainSceneWritesTheLastFrameAtTheWindowsSize) {
    testing_support::UseOffscreenGl();
    try {
        // Built only to learn whether a GL context can be had: its exception becomes a skip, and
        // it is gone before the runner starts.
        engine::Window probe("probe", {16, 16});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL context can be created here: " << e.what();
    }
    const fs::path dir = fs::path(GEM_BINARY_DIR) / "main_scene_window_test";
    fs::create_directories(dir);
    engine::WindowOptions options;
    options.size = {64, 48};
    options.mute = true;
    options.scene = fs::path(GEM_ASSETS_DIR) / "scenes" / "main.json";
    options.frames = 3;
    options.screenshot = dir / "main.png";
    // A picture left by an earlier run would let the size checks pass without this run writing
    // one.
    fs::remove(*options.screenshot);
    std::ostringstream out, err;
    ASSERT_EQ(engine::WindowRunner(GameRegistry()).Run(options, out, err), 0) << err.str();
    const engine::Image image = engine::PngFile::Read(*options.screenshot);
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_NE(out.str().find("after 3 frames"), std::string::npos) << out.str();
}

}  // namespace
