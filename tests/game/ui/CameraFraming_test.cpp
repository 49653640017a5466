/*
 * Checks the camera's framing first as plain arithmetic and then in the default world. The
 * table-driven part gives Fit one aspect ratio at a time and works the visible width back out of
 * the field and distance scale it returns. The world tests put the miner in place directly, let
 * simulated time pass and then read the camera, once by projecting places onto the screen and once
 * by comparing its positions during and after a gate's opening.
 */
#include "game/ui/CameraFraming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/PreferenceStore.h"
#include "game/ui/FramedPlace.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

struct FitCase {
    const char* name;
    float aspect;
    bool widens;
    bool pullsBack;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class Fit : public ::testing::TestWithParam<FitCase> {};

// 16 m across at 12.8 m ahead, from a field of 45 degrees that may widen to 55.
TEST_P(Fit, ShowsTheExtentAcrossWideningFirstThenPullingBackNoFurtherThanNeeded) {
    const FitCase& c = GetParam();
    // At the unscaled distance the half width is 12.8 * tan(field / 2) * aspect and has to reach
    // 8. At 16:9 the 45 degree field already gives about 9.4, so nothing changes. At 4:3 it gives
    // about 7.1, and a field of about 50.2 degrees closes the gap. At 9:16 even 55 degrees gives
    // only about 3.7, so the distance has to grow about 2.1 times.
    constexpr float FIELD = 45.0f, WIDEST = 55.0f, EXTENT = 16.0f, DEPTH = 12.8f;
    const CameraFraming::Framing f = CameraFraming::Fit(FIELD, WIDEST, EXTENT, DEPTH, c.aspect);
    const float halfWidth =
        DEPTH * f.distanceScale * std::tan(glm::radians(f.fieldOfView) * 0.5f) * c.aspect;
    EXPECT_GE(halfWidth, EXTENT * 0.5f - 1e-3f);
    EXPECT_EQ(f.fieldOfView > FIELD, c.widens) << f.fieldOfView;
    EXPECT_LE(f.fieldOfView, WIDEST + 1e-3f);
    EXPECT_EQ(f.distanceScale > 1.0f, c.pullsBack) << f.distanceScale;
    if (c.widens) {
        EXPECT_NEAR(halfWidth, EXTENT * 0.5f, 1e-3f) << "no wider than the extent";
    }
    if (c.pullsBack) {
        EXPECT_FLOAT_EQ(f.fieldOfView, WIDEST) << "widened as far as allowed first";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Fit,
                         ::testing::Values(FitCase{"Desktop16By9", 16.0f / 9.0f, false, false},
                                           FitCase{"Tablet4By3", 4.0f / 3.0f, true, false},
                                           FitCase{"Phone9By16", 9.0f / 16.0f, true, true},
                                           FitCase{"Phone9By19_5", 540.0f / 1170.0f, true, true}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             // Test names may hold only letters, digits and underscores, which is
                             // why 19.5 is spelled 19_5 in the table.
                             return std::string(info.param.name);
                         });

// On the five screen shapes players bring, with the miner on each island in turn: every place
// of that island (its point and the pad's edges around it) shows on the screen, below the HUD and
// clear of the resting joystick.
TEST(CameraFramingInTheDefaultWorld, ShowsEveryPlaceOfTheMinersIslandWhereTheScreenIsFree) {
    const glm::vec3 islandCentres[] = {{0, 0, 0}, {24, 0, 0}, {24, 0, 20}};
    // Half sizes along x and z: the y of each vec2 is measured along the world's z.
    const glm::vec2 islandHalves[] = {{11, 9}, {9, 8}, {11, 8.5f}};
    for (const glm::vec2 screen :
         {glm::vec2(540, 1170), glm::vec2(1080, 2340), glm::vec2(1080, 1920), glm::vec2(1280, 720),
          glm::vec2(1920, 1080)}) {
        MainSceneWorld world;
        world.input().SetScreenSize(screen);
        world.Frames(1);
        std::vector<engine::SceneObject*> places;
        for (FramedPlace* place : world.world().scene().Active<FramedPlace>()) {
            places.push_back(&place->gameObject());
        }
        // Without this floor an empty list would let the loops below pass with nothing checked.
        ASSERT_GE(places.size(), 20u) << "the pads, stalls, gates and rocks";
        auto& camera = world.Get<engine::Camera>("Main Camera");
        // Screen y grows downwards, so the largest max.y is the lowest edge of the HUD, and a
        // place has to lie beyond it.
        float hudBottom = 0.0f;
        for (const char* hud :
             {"HUD/Level", "HUD/Resources", "HUD/Backpack", "HUD/Settings Button"}) {
            hudBottom =
                std::max(hudBottom, world.Get<engine::ui::RectTransform>(hud).ScreenRect().max.y);
        }
        const auto& joystick = world.Get<engine::ui::Joystick>("Joystick");
        const glm::vec2 stick = joystick.RestCentre(screen);
        const float stickRadius = joystick.RestRadius(screen);
        for (int island = 0; island < 3; ++island) {
            const std::string where = std::to_string(int(screen.x)) + "x" +
                                      std::to_string(int(screen.y)) + " island " +
                                      std::to_string(island);
            SCOPED_TRACE(where);
            world.Object("Miner").transform().SetPosition(islandCentres[island] +
                                                          glm::vec3(0, 0.05f, 0));
            // One world serves all three islands, so the camera sets out from the previous
            // island's view and needs this time to settle on the new one.
            world.Seconds(3.0);
            for (const engine::SceneObject* place : places) {
                const glm::vec3 p = place->transform().position();
                const glm::vec3 d = p - islandCentres[island];
                // Leaves out places that belong to other islands. A place at x 24, seen from the
                // first centre, is 24 m away against a half of 11 and is skipped there.
                if (std::abs(d.x) > islandHalves[island].x ||
                    std::abs(d.z) > islandHalves[island].y) {
                    continue;
                }
                const glm::vec3 shown = camera.WorldToScreenPoint(p, screen);
                EXPECT_GT(shown.x, 0.0f) << place->Path();
                EXPECT_LT(shown.x, screen.x) << place->Path();
                EXPECT_GT(shown.y, hudBottom) << place->Path();
                EXPECT_LT(shown.y, screen.y) << place->Path();
                EXPECT_GT(glm::length(glm::vec2(shown) - stick), stickRadius) << place->Path();
            }
        }
    }
}

// The first gate paid off in play, on a phone's screen: the camera glides to the bridge it opens
// and back on its own within about two seconds, or comes back at once when the player touches the
// screen. Either way it ends where the island's view rests.
TEST(CameraFramingInTheDefaultWorld, GlidesToTheOpenedBridgeAndBackAndATouchEndsItAtOnce) {
    const struct {
        const char* name;
        bool touch;
    } cases[] = {{"left alone", false}, {"touched", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore& store = PreferenceStore::Instance();
        // Set before the world is built, and again for each case, because the first run pays the
        // gate off.
        store.SetInt("COIN", 100);
        store.SetInt("BridgeOneRem", 1);
        store.Save();
        MainSceneWorld world;
        world.input().SetScreenSize({540, 1170});
        world.Frames(1);
        auto& framing = world.Get<CameraFraming>("Main Camera");
        const engine::Transform& camera = world.Object("Main Camera").transform();
        // Onto the gate's pay area: one coin pays it, and one pause later it opens.
        world.Object("Miner").transform().SetPosition({7.35f, 0.05f, 0.0f});
        int frames = 0;
        // The count caps the wait at 120 frames, so a gate that stays shut fails the assertion
        // below instead of hanging the test.
        while (!framing.InMoment() && frames++ < 120) {
            world.Frames(1);
        }
        ASSERT_TRUE(framing.InMoment()) << "the gate opened and the moment began";
        // Times count from the start of the moment: this sample is taken at 0.5 s, the untouched
        // checks at 1.1 s and 1.4 s, and the return position at 2.2 s.
        world.Seconds(0.5);
        const glm::vec3 towards = camera.position();
        if (c.touch) {
            // The pointer is down for a single frame and the position is read right after it, so a
            // camera still gliding home would miss the 0.01 m limit below.
            world.input().PressPointer({270, 600});
            world.Frames(1);
            EXPECT_FALSE(framing.InMoment());
            world.input().ReleasePointer({270, 600});
        } else {
            world.Seconds(0.6);
            EXPECT_TRUE(framing.InMoment()) << "still on the bridge 1.1 s after the opening";
            world.Seconds(0.3);
            // The moment is over once the glide back is under way, not when it ends, hence the
            // further 0.8 s before the position is read.
            EXPECT_FALSE(framing.InMoment()) << "1.4 s after the opening, gliding back";
            world.Seconds(0.8);
        }
        const glm::vec3 back = camera.position();
        world.Seconds(3.0);
        const glm::vec3 rest = camera.position();
        EXPECT_GT(towards.x - rest.x, 2.0f) << "the bridge lies east of the island's middle";
        // Touched: back at once; left alone: most of the way back 2.2 s after the opening.
        const float away = glm::length(towards - rest);
        // The untouched limit scales with the trip: if the camera was 4 m from rest, up to 0.6 m
        // may remain.
        EXPECT_LT(glm::length(back - rest), c.touch ? 0.01f : 0.15f * away) << "back on the island";
    }
}

}  // namespace
