/*
 * Checks that a running engine steps its own tween runner and that loading another scene ends the
 * tweens of objects that go away. Three tweens are started: on an object the load removes, on one
 * marked to be kept, and on plain callbacks. After the load just the kept object's tween remains,
 * and it finishes on time.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenRunner.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestTypes.h"

namespace {

using engine::tween::Ease;
using engine::tween::TweenRunner;

TEST(TweenService, TheRuntimeStepsItsRunnerAndLoadingASceneEndsTweensOfUnloadedObjects) {
    testing_support::RuntimeFixture fixture{testing_support::TestRegistry()};
    fixture.Load(R"({"objects": [{"name": "Stone"}, {"name": "Banner", "keep": true}]})");
    TweenRunner* runner = fixture.world().Find<TweenRunner>();
    ASSERT_NE(runner, nullptr);

    engine::Transform& stone = fixture.Object("Stone").transform();
    engine::Transform& banner = fixture.Object("Banner").transform();
    bool stoneCallbackRan = false;
    runner->LocalMove(stone, {1, 0, 0}, 2).OnUpdate([&] { stoneCallbackRan = true; });
    auto wave = runner->LocalMove(banner, {0, 1, 0}, 2).SetEase(Ease::Linear);
    runner->ToFloat([] { return 0.0f; }, [](float) {}, 1, 2);  // tied to nothing
    fixture.Frames(60);
    EXPECT_NEAR(banner.localPosition().y, 0.5f, 1e-5f);

    // The stone is freed by the load; a tween left on it would write to freed memory.
    stoneCallbackRan = false;
    fixture.Load(R"({"objects": [{"name": "Rock"}]})");
    // The tween tied to nothing outlived its scene, because no unloaded object could end it, so it
    // is the banner's that is counted here.
    EXPECT_EQ(runner->ActiveCount(), 1u);
    EXPECT_TRUE(wave.IsPlaying());
    fixture.Frames(60);
    EXPECT_FALSE(stoneCallbackRan);
    EXPECT_FLOAT_EQ(banner.localPosition().y, 1.0f);
}

}  // namespace
