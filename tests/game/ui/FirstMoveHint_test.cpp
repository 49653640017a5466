/*
 * Follows the hint from a first start through the miner's first steps to a second start that has
 * to remember them. The fixture builds the world anew over one data directory, feeds input frame
 * by frame and records trace lines, so a test can see both what is on screen and what was saved. A
 * separate test breaks the hint's scene fields one at a time and expects loading to fail with a
 * message naming the field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneLoadError.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using game_testing::MainSceneWorld;

constexpr const char* HINT = "First Move Hint";
constexpr const char* CONTENT = "First Move Hint/Plate/Move";

// The default world in a data directory of its own; each Start is a new start of the game.
class FirstMoveHint : public ::testing::Test {
protected:
    // The directory setting is process-wide, so the one found here is put back in the destructor
    // for the tests that follow.
    FirstMoveHint() : previous_(engine::DataDirectory::Get()) {}
    ~FirstMoveHint() override { engine::DataDirectory::Override(previous_); }

    void Start() {
        // A new name each start drops the process-wide store, as a new process would.
        ++starts_;
        // Both spellings lead to the same directory, so saved data carries over: the first start
        // uses the plain path, the second the one ending in a dot, the third the plain one again.
        engine::DataDirectory::Override(starts_ % 2 ? dir_.Path() : dir_.Path() / ".");
        // Destroys the old world first; assignment alone would build the new one while the old was
        // still alive.
        world.reset();
        world = std::make_unique<MainSceneWorld>();
    }
    // Input is applied between BeginFrame and the step, so the step sees it as new. An empty
    // function means nothing new happens in this frame.
    void Frame(const std::function<void(engine::Input&)>& happen = {}) {
        world->input().BeginFrame();
        if (happen) {
            happen(world->input());
        }
        world->Frames(1);
    }
    // What the hint shows on its plate: the plate itself stays for the guide.
    bool Shown() { return world->Object(CONTENT).activeInHierarchy(); }
    glm::vec3 Miner() { return world->Object("Miner").transform().position(); }
    std::vector<std::string> Saves() const {
        std::vector<std::string> saves;
        for (const auto& line : trace_.lines) {
            if (line.starts_with("save ")) {
                saves.push_back(line);
            }
        }
        return saves;
    }

    std::unique_ptr<MainSceneWorld> world;

private:
    storetest::TempDir dir_;
    std::filesystem::path previous_;
    int starts_ = 0;
    ui_testing::TraceRecorder trace_;
};

// A way of walking: what happens on the first frame, and on the next one.
struct Way {
    const char* name;
    std::function<void(engine::Input&)> first;
    std::function<void(engine::Input&)> then;
};

// Where a finger goes down in the headless layout (1080 x 1920): below the HUD, on no button.
constexpr glm::vec2 DOWN{540, 1400};

// A finger has to go down and then move 200 pixels to give a direction, while the key is simply
// never released and needs no second action.
const Way WAYS[] = {
    {"FingerDrag", [](engine::Input& in) { in.PressPointer(DOWN); },
     [](engine::Input& in) { in.MovePointer(DOWN + glm::vec2(200, 0)); }},
    {"ArrowKey", [](engine::Input& in) { in.PressKey(engine::Key::Left); }, {}},
};

// The parameter is an index into WAYS, so the end of the Range below has to grow with that table.
class FirstMoveHintWays : public FirstMoveHint, public ::testing::WithParamInterface<int> {};

TEST_P(FirstMoveHintWays, ShowsUntilTheMinerFirstMovesThenNeverAgain) {
    Start();
    const glm::vec3 start = Miner();
    world->Seconds(2.0);
    EXPECT_TRUE(Shown()) << "a miner standing still has not moved";
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("HintDone"));

    Frame(WAYS[GetParam()].first);
    Frame(WAYS[GetParam()].then);
    // Starts at 2 for the two frames already played. The loop may run to 60 so that a late hint
    // still fails on the limit of 30 with its real frame count.
    int frames = 2;
    while (Shown() && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(Shown());
    EXPECT_LT(frames, 30) << "gone within half a second of walking";
    const glm::vec3 moved = Miner() - start;
    // Measured in the frame the hint went away, over the ground only, so a hint that vanished on
    // the first touch or key press would fail here.
    EXPECT_GE(glm::length(glm::vec2(moved.x, moved.z)), 0.5f);
    EXPECT_THAT(Saves(), ::testing::Contains(R"(save {"keys":["timeplayed","hintdone"]})"))
        << "saved on its own, touching no other key but the seconds played staged meanwhile";

    Start();
    EXPECT_FALSE(Shown()) << "the next start remembers it";
    // Walks again after the restart, because moving must not bring the hint back either.
    Frame(WAYS[GetParam()].first);
    Frame(WAYS[GetParam()].then);
    world->Seconds(1.0);
    EXPECT_FALSE(Shown());
}

INSTANTIATE_TEST_SUITE_P(Ways, FirstMoveHintWays, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(WAYS[info.param].name);
                         });

TEST(FirstMoveHintData, TheSceneCheckNamesEachBadField) {
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* message;
    };
    // A null value means the field is removed, and any other value replaces the one in the scene.
    const Case cases[] = {
        {"miner", nullptr, "miner: expected the path of the miner"},
        {"moveDistance", 0, "moveDistance: expected a distance above 0"},
        {"pulseDuration", -1, "pulseDuration: expected a swing above 0 seconds"},
        {"content", nullptr, "content: expected the path of what the hint shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            MainSceneWorld world([&c](nlohmann::json& scene) {
                for (auto& object : scene["objects"]) {
                    if (object["name"] == HINT) {
                        // The hint's component is the second one on its object. The expected
                        // message names the same index, so reordering the components means
                        // changing both.
                        auto& hint = object["components"][1];
                        if (c.value.is_null()) {
                            hint.erase(c.field);
                        } else {
                            hint[c.field] = c.value;
                        }
                    }
                }
            });
            // Reached only if the broken scene loads without throwing.
            ADD_FAILURE() << "loaded";
        } catch (const engine::scene::SceneLoadError& e) {
            EXPECT_THAT(e.what(),
                        ::testing::HasSubstr(std::string("].components[1].") + c.message));
        }
    }
}

}  // namespace
