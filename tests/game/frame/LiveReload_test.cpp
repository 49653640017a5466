#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"
#include "tests/support/TempDir.h"

namespace {

// Plays a little, as the player would, and edits the scene file while the game runs: coins come
// in (not yet saved), the backpack's starting size is retuned, and the miner walks on in steps
// shorter than those its place is staged at, until the world is rebuilt.
class Designer : public engine::FrameDriver {
public:
    explicit Designer(std::filesystem::path scene) : scene_(std::move(scene)) {}

    void Begin(engine::Runtime&) override { ++begun; }
    bool BeforeStep(engine::Runtime& runtime) override {
        if (runtime.world().time().frameCount() == 1) {
            PreferenceStore::Instance().SetInt(SavedKeys::COIN, 345);
            const std::filesystem::path file = FileOfRecord("backpackSettings");
            std::ifstream in(file);
            nlohmann::json part = nlohmann::json::parse(in);
            in.close();
            part["records"]["backpackSettings"]["StartingCapacity"] = 27;
            std::ofstream(file) << part.dump(1);
        }
        if (begun == 1) {
            x += 0.2f;
            runtime.world().scene().Find("Miner")->transform().SetPosition({x, 0.05f, 2.0f});
        }
        return true;
    }

    int begun = 0;
    // Where the miner was last put before the world was rebuilt.
    float x = -4.0f;

private:
    // The file of the scene's folder that holds the record `id`, wherever a designer put it.
    std::filesystem::path FileOfRecord(const std::string& id) const {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(scene_.parent_path())) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            const nlohmann::json part = nlohmann::json::parse(in);
            if (part.contains("records") && part["records"].contains(id)) {
                return entry.path();
            }
        }
        ADD_FAILURE() << "no scene file holds the record " << id;
        return scene_;
    }

    std::filesystem::path scene_;
};

// The shipped scenes and project copied where the test may edit them, played from a data
// directory of the test's own.
class LiveReload : public ::testing::Test {
protected:
    LiveReload() : previous_(engine::DataDirectory::Get()) {
        std::filesystem::copy(GEM_ASSETS_DIR "/scenes", files_.Path() / "scenes",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(GEM_ASSETS_DIR "/project.json", files_.Path() / "project.json");
        engine::DataDirectory::Override(data_.Path());
    }
    ~LiveReload() override { engine::DataDirectory::Override(previous_); }

    std::filesystem::path Scene() const { return files_.Path() / "scenes" / "main.json"; }

private:
    testing_support::TempDir files_;
    testing_support::TempDir data_;
    std::filesystem::path previous_;
};

// A watched run at the wall clock's pace: the edit lands within the run, the world is rebuilt
// from it, and the coins and the miner's place are those the game had reached.
TEST_F(LiveReload, AnEditWhilePlayingRebuildsTheWorldAndKeepsTheCoinsAndTheMinersPlace) {
    Designer designer(Scene());
    engine::HeadlessOptions options;
    options.scene = Scene();
    options.watch = true;
    options.dt = 0.05;
    options.frames = 20;
    options.state = true;
    options.drivers.push_back(&designer);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(engine::HeadlessRunner(GameRegistry()).Run(options, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("reloaded"), std::string::npos) << err.str();
    EXPECT_EQ(designer.begun, 2) << "the driver takes up the rebuilt world";
    const auto state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["backpack"]["capacity"], 27);
    EXPECT_EQ(state["coins"], 345);
    ASSERT_GT(designer.x, -3.5f) << "the miner walked farther than its place is staged at";
    EXPECT_NEAR(state["miner"]["position"][0].get<float>(), designer.x, 0.01f);
    EXPECT_NEAR(state["miner"]["position"][2].get<float>(), 2.0f, 0.01f);
    EXPECT_EQ(state["frames"], 20) << "the clocks go on";
}

}  // namespace
