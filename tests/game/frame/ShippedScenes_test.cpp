/*
 * Loads each .json file lying directly in the scenes and samples asset folders into a runtime of
 * its own, and expects neither an exception nor a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/di/CompositionError.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"

namespace {

// Every scene the game ships loads and composes, as `gemisles scene check` would say.
TEST(ShippedScenes, AllPassTheSceneCheck) {
    int checked = 0;
    for (const char* folder : {"scenes", "samples"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(GEM_ASSETS_DIR) / folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            engine::Runtime runtime(GameRegistry());
            // Both kinds of error become non-fatal failures, so one broken scene does not keep the
            // ones after it from being checked.
            try {
                runtime.CheckScene(entry.path());
                EXPECT_EQ(runtime.warnings(), std::vector<std::string>{});
            } catch (const engine::scene::SceneLoadError& e) {
                ADD_FAILURE() << e.what();
            } catch (const engine::di::CompositionError& e) {
                ADD_FAILURE() << entry.path() << ": " << e.what();
            }
            ++checked;
        }
    }
    // Folders without a single scene would otherwise pass with nothing checked.
    EXPECT_GT(checked, 0);
}

}  // namespace
