/*
 * Runs InputGetter inside a loaded scene and checks its three jobs: being the single instance,
 * turning the pointer into world and viewport positions, and raising events from engine::Input.
 * The events come out of a scene component update, so a test must feed the input first and update
 * afterwards. Instance() is reached statically, which is why a separate case checks that it
 * follows the runtime currently loaded.
 */
#include "game/player/InputGetter.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneDocument.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// All handlers append to one list, so the test sees the order across different events as well as
// how often each one fired.
struct Clicks {
    std::vector<std::string> seen;
    void Down() { seen.push_back("down"); }
    void DownNotOverUI() { seen.push_back("down-not-ui"); }
    void Held() { seen.push_back("held"); }
    void Up() { seen.push_back("up"); }
    void Space() { seen.push_back("space"); }
};

// InputGetter appears only as a template, so nothing in the scene holds one until Instance() asks
// for it. The camera looks straight down from y = 10, and the floor box, one unit high and centred
// at -0.5, has its top at y = 0.
constexpr const char* SCENE = R"({
  "templates": {"InputGetter": {"name": "InputGetter", "components": [
      {"type": "InputGetter", "mousePos3DMask": 1}]}},
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]}
  ]})";

TEST(InputGetter, IsMadeOnFirstUseFromItsTemplateAndStaysTheOnlyOne) {
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    InputGetter* first = InputGetter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InputGetter::Instance(), first);

    // A second one destroys its own object at creation.
    const auto* tpl = fixture.runtime().FindTemplate("InputGetter");
    engine::SceneObject& second = tpl->Instantiate(nullptr);
    fixture.Frames(1);
    EXPECT_TRUE(second.destroyed());
    EXPECT_EQ(InputGetter::Instance(), first);

    // The pointer straight below the camera's centre meets the floor there.
    engine::Input& input = fixture.input();
    // On a 200 by 100 screen the pointer at (100, 50) is the exact centre, hence viewport (0.5,
    // 0.5) and a hit under the camera at the origin.
    input.SetScreenSize({200, 100});
    input.MovePointer({100, 50});
    const glm::vec3 hit = first->GetMousePosInWorld3D();
    EXPECT_NEAR(hit.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-3f);
    const glm::vec3 viewport = first->GetMousePosInWorld2D();
    EXPECT_NEAR(viewport.x, 0.5f, 1e-5f);
    EXPECT_NEAR(viewport.y, 0.5f, 1e-5f);
    EXPECT_EQ(viewport.z, 0.0f);

    // A press, held a frame, then released, and the space key.
    Clicks clicks;
    first->LeftClickDown.Add<&Clicks::Down>(&clicks);
    first->LeftClickDownAndNotOverUI.Add<&Clicks::DownNotOverUI>(&clicks);
    first->LeftClick.Add<&Clicks::Held>(&clicks);
    first->LeftClickUp.Add<&Clicks::Up>(&clicks);
    first->SpaceDown.Add<&Clicks::Space>(&clicks);
    // Each step is BeginFrame, then the input, then one update. The first update gives down,
    // down-not-ui, held and space; the second gives up alone, so the button no longer counts as
    // held in the frame that releases it and the space press is not repeated.
    input.BeginFrame();
    input.PressPointer({10, 10});
    input.PressKey(engine::Key::Space);
    fixture.runtime().world().scene().UpdateComponents();
    input.BeginFrame();
    input.ReleasePointer({10, 10});
    fixture.runtime().world().scene().UpdateComponents();
    EXPECT_EQ(clicks.seen,
              (std::vector<std::string>{"down", "down-not-ui", "held", "space", "up"}));
}

}  // namespace

namespace {

TEST(InputGetter, EachRunOfTheGameMakesItsOwn) {
    for (int run = 0; run < 2; ++run) {
        // The fixture lives inside the loop body, so the first run's scene is torn down before the
        // second asks for its instance.
        RuntimeFixture fixture(GameRegistry());
        fixture.Load(SCENE);
        const InputGetter* instance = InputGetter::Instance();
        // One of this run's components, found by address only: one left from the run before
        // would dangle, and is never read.
        bool ofThisRun = false;
        fixture.world().scene().ForEachObject([&](engine::SceneObject& object) {
            for (const auto& component : object.components()) {
                ofThisRun = ofThisRun || component.get() == instance;
            }
        });
        EXPECT_TRUE(ofThisRun) << "run " << run;
    }
}

}  // namespace
