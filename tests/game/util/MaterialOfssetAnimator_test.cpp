/*
 * Loads a small sea scene from JSON and checks how the animator moves a material's texture offset.
 * Sea builds the scene text around the animator fields a test passes in. The tests then step whole
 * frames and compare offsets, load broken or motionless settings and read the errors or warnings,
 * and empty the material list before or during a scroll.
 */
#include "game/util/MaterialOfssetAnimator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoadError.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// The sea with one material at offset (0.2, 0.1), scrolled towards (0.8, 0.9): a distance of 1
// at 0.5 a second, so one pass takes 2 s.
std::string Sea(const std::string& animator, bool animatorActive = true) {
    // The animator text is spliced in after the type, as the rest of that JSON object, so it must
    // hold at least one field and no comma at either end. Ripples stays the second object, which
    // the error test relies on when it looks for objects[1].
    return R"({"objects": [
      {"name": "Water", "components": [
        {"type": "MeshFilter", "shape": "water", "size": [40, 0, 40]},
        {"type": "MeshRenderer", "materials": [{"texture": "water", "offset": [0.2, 0.1]}]}]},
      {"name": "Ripples", "active": )" +
           std::string(animatorActive ? "true" : "false") + R"(, "components": [
        {"type": "MaterialOfssetAnimator", )" +
           animator + R"(}]}]})";
}

constexpr const char* SCROLL = R"("mr": "Water", "materialIndex": 0, "speed": 0.5,
                                  "endOffset": [0.8, 0.9])";

TEST(MaterialOfssetAnimator, ScrollsTheOffsetAtItsSpeedAndStartsEveryLoopAgainFromTheStart) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.Load(Sea(SCROLL));
    const engine::Material& material = *fixture.Get<engine::MeshRenderer>("Water").material(0);
    // Frames of 1/60 s from the start, and how far along the pass the offset then is.
    const struct {
        int frames;
        float along;
    } steps[] = {{30, 0.25f}, {60, 0.5f}, {90, 0.75f}, {150, 0.25f}, {240, 0.0f}, {270, 0.25f}};
    // The table counts frames from the start, so each round steps only the difference. 30 frames
    // are 0.5 s, a quarter of the 2 s pass; 150 are 2.5 s, a quarter into the second pass; 240
    // fall on the end of the second pass and must read as the start of the next.
    int done = 0;
    for (const auto& step : steps) {
        fixture.Frames(step.frames - done);
        done = step.frames;
        SCOPED_TRACE(step.frames);
        // (0.6, 0.8) is end minus start, so half way gives (0.5, 0.5).
        const glm::vec2 expected = glm::vec2(0.2f, 0.1f) + step.along * glm::vec2(0.6f, 0.8f);
        EXPECT_NEAR(material.offset.x, expected.x, 1e-3f);
        EXPECT_NEAR(material.offset.y, expected.y, 1e-3f);
    }
}

TEST(MaterialOfssetAnimator, RefusesSceneDataWithoutTheMaterialItScrolls) {
    const struct {
        const char* animator;
        const char* field;
    } cases[] = {
        {R"("materialIndex": 0, "speed": 1, "endOffset": [1, 0])", "mr"},
        {R"("mr": "Water", "materialIndex": 1, "speed": 1, "endOffset": [1, 0])", "materialIndex"},
        {R"("mr": "Water", "materialIndex": -1, "speed": 1, "endOffset": [1, 0])", "materialIndex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animator);
        testing_support::RuntimeFixture fixture(GameRegistry());
        try {
            fixture.Load(Sea(c.animator));
            ADD_FAILURE() << "loaded";
        } catch (const engine::scene::SceneLoadError& e) {
            ASSERT_EQ(e.errors().size(), 1u);
            const std::string& error = e.errors()[0];
            EXPECT_NE(error.find("objects[1].components[0]." + std::string(c.field)),
                      std::string::npos)
                << error;
        }
    }
}

TEST(MaterialOfssetAnimator, WarnsOfAScrollThatCannotMove) {
    const struct {
        const char* animator;
        const char* warning;
    } cases[] = {
        {R"("mr": "Water", "speed": 0, "endOffset": [1, 0])", "components[0].speed: warning"},
        {R"("mr": "Water", "speed": 1, "endOffset": [0.2, 0.1])",
         "components[0].endOffset: warning"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animator);
        testing_support::RuntimeFixture fixture(GameRegistry());
        // A scroll with no speed or no distance still loads; the second case ends where the offset
        // begins, at (0.2, 0.1).
        fixture.Load(Sea(c.animator));
        ASSERT_EQ(fixture.runtime().warnings().size(), 1u);
        EXPECT_NE(fixture.runtime().warnings()[0].find(c.warning), std::string::npos)
            << fixture.runtime().warnings()[0];
    }
}

TEST(MaterialOfssetAnimator, AMaterialRemovedAtRunTimeIsLoggedAndLeftAlone) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    engine::LogCapture log;
    // Removed before the animator starts: logged, nothing scrolls.
    fixture.Load(Sea(SCROLL, false));
    auto& water = fixture.Get<engine::MeshRenderer>("Water");
    water.materials.clear();
    // Only now does the animator start, with the list already empty.
    fixture.Object("Ripples").SetActive(true);
    fixture.Frames(2);
    EXPECT_TRUE(log.Contains("Ripples")) << "no log line";
    // Removed while it scrolls: the running tween finds no material and leaves the list alone.
    testing_support::RuntimeFixture running(GameRegistry());
    running.Load(Sea(SCROLL));
    running.Frames(10);
    auto& sea = running.Get<engine::MeshRenderer>("Water");
    sea.materials.clear();
    // 200 frames more are about 3.3 s, so the 2 s pass also ends and starts over with no material
    // present.
    running.Frames(200);
    EXPECT_TRUE(sea.materials.empty());
}

}  // namespace
