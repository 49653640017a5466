/*
 * Loads the same scene twice into one runtime and checks that the object marked to persist is kept
 * and its second copy removed. A further test shows that this memory belongs to a single game run.
 */
#include "game/analytics/DontDestroyOnLoad.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/composition/GameTypes.h"
#include "tests/game/analytics/AnalyticsLines.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using analytics_test::AnalyticsLines;
using testing_support::RuntimeFixture;

// The outside services' object as the default world has it, and a scene object beside it.
constexpr const char* SCENE = R"({"objects": [
    {"name": "Services", "components": [{"type": "AttributionManager"},
                                        {"type": "DontDestroyOnLoad"}]},
    {"name": "Level"}]})";

TEST(DontDestroyOnLoad, TheFirstLivesAcrossLoadsAndADuplicateGoesBeforeItStarts) {
    AnalyticsLines trace;
    RuntimeFixture fixture(GameRegistry());
    fixture.Load(SCENE);
    // Keeps the address, so that the later check can tell the surviving object from a new one with
    // the same name.
    engine::SceneObject* first = &fixture.Object("Services");
    fixture.Frames(2);

    fixture.Load(SCENE);
    fixture.Frames(2);
    int services = 0;
    // Counts the roots, as a lookup by name would not reveal a second one.
    for (const engine::SceneObject* root : fixture.world().scene().roots()) {
        services += root->name() == "Services" ? 1 : 0;
    }
    EXPECT_EQ(services, 1);
    EXPECT_EQ(&fixture.Object("Services"), first);
    EXPECT_FALSE(first->destroyed());
    // The duplicate's attribution start-up never ran.
    EXPECT_EQ(trace.Calls("startSDK").size(), 1u);
}

TEST(DontDestroyOnLoad, EveryGameRunHasItsOwnFirst) {
    // Both runs share one process: a first object remembered beyond its runtime would make the
    // second run's object a duplicate and destroy it.
    for (int run = 0; run < 2; ++run) {
        RuntimeFixture fixture(GameRegistry());
        fixture.Load(SCENE);
        EXPECT_FALSE(fixture.Object("Services").destroyed()) << "run " << run;
    }
}

}  // namespace
