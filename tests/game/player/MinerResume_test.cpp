#include "game/player/MinerResume.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

// The default world played headless from its own data directory, as a relaunch starts it: each
// run reads the file again.
class MinerResumeTest : public ::testing::Test {
protected:
    MinerResumeTest() : previous_(engine::DataDirectory::Get()) {}
    ~MinerResumeTest() override { engine::DataDirectory::Override(previous_); }

    // A run of `seconds` with `script`, in a fresh process's view of the directory; the state.
    nlohmann::json Run(double seconds, const std::string& script = "[]") {
        // A new name for the same directory drops the process-wide store, which loads again.
        engine::DataDirectory::Override(++runs_ % 2 ? dir_.Path() : dir_.Path() / ".");
        std::ofstream(dir_.Path() / "script.json") << script;
        engine::HeadlessOptions options;
        options.scene = GEM_ASSETS_DIR "/scenes/main.json";
        options.seconds = seconds;
        options.script = dir_.Path() / "script.json";
        options.state = true;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(engine::HeadlessRunner(GameRegistry()).Run(options, out, err), 0) << err.str();
        return nlohmann::json::parse(out.str());
    }
    static float X(const nlohmann::json& state) { return state["miner"]["position"][0]; }
    static float Z(const nlohmann::json& state) { return state["miner"]["position"][2]; }

    void Saved(float x, float z, int firstGateLeft) {
        engine::DataDirectory::Override(++runs_ % 2 ? dir_.Path() : dir_.Path() / ".");
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt(SavedKeys::MINER_X, static_cast<int>(x * 100));
        store.SetInt(SavedKeys::MINER_Z, static_cast<int>(z * 100));
        store.SetInt("BridgeOneRem", firstGateLeft);
        ASSERT_TRUE(store.Save());
    }

private:
    std::filesystem::path previous_;
    storetest::TempDir dir_;
    int runs_ = 0;
};

// The miner walks east, stops, and the settings are opened and closed, which saves: the next
// launch starts where it stood, not at the island's middle.
TEST_F(MinerResumeTest, ARelaunchStartsWhereTheMinerStoodAtTheLastSave) {
    const auto walked = Run(2.5, R"([{"at": 0, "stick": [1, 0]}, {"at": 0.8, "stick": [0, 0]},
        {"at": 1.2, "press": "HUD/Settings Button"},
        {"at": 1.8, "press": "HUD/Settings Panel/Close"}])");
    ASSERT_GT(X(walked), 2.0f);
    const auto relaunched = Run(0.1);
    EXPECT_NEAR(X(relaunched), X(walked), 0.02f);
    EXPECT_NEAR(Z(relaunched), Z(walked), 0.02f);
}

struct PlaceCase {
    const char* name;
    float x, z;
    int firstGateLeft;
    bool resumed;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedPlace : public MinerResumeTest, public ::testing::WithParamInterface<PlaceCase> {};

// A saved place counts only on an island open now; a bridge or an island behind a gate that is
// closed again starts the miner at the first island's middle.
TEST_P(SavedPlace, ResumesOnlyOnOpenGround) {
    const PlaceCase& c = GetParam();
    Saved(c.x, c.z, c.firstGateLeft);
    const auto state = Run(0.1);
    EXPECT_NEAR(X(state), c.resumed ? c.x : 0.0f, 0.05f);
    EXPECT_NEAR(Z(state), c.resumed ? c.z : 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, SavedPlace,
                         ::testing::Values(PlaceCase{"FirstIsland", -4.0f, 2.0f, 150, true},
                                           PlaceCase{"OpenSecondIsland", 24.0f, 1.0f, 0, true},
                                           PlaceCase{"ClosedSecondIsland", 24.0f, 1.0f, 150, false},
                                           PlaceCase{"OnABridge", 12.4f, 0.0f, 0, false},
                                           PlaceCase{"InTheSea", 0.0f, 40.0f, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
