/*
 * Checks that an Animator stays disabled until the delay has passed and then starts playing, and
 * that the component cannot do without an Animator on its object. The scenes are written inline,
 * and the fixture moves time forward in chosen steps around the delay.
 */
#include "game/util/EnableDisabledAnimationAfterDelay.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

TEST(EnableDisabledAnimationAfterDelay, HoldsTheAnimatorStillForTheDelayOfGameTime) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    fixture.Load(R"({"records": {"sway": {"type": "AnimationClip", "length": 2, "loop": true,
        "tracks": [{"target": "./Flag", "property": "localEulerAngles",
          "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 40]}]}]}},
      "objects": [{"name": "Pole", "children": [{"name": "Flag"}], "components": [
        {"type": "Animator", "defaultState": "Sway", "states": [{"name": "Sway", "clip": "sway"}]},
        {"type": "EnableDisabledAnimationAfterDelay", "delay": 1.5}]}]})");
    engine::Animator& animator = fixture.Get<engine::Animator>("Pole");
    fixture.Seconds(1.4);
    EXPECT_FALSE(animator.enabled());
    fixture.Seconds(0.2);
    EXPECT_TRUE(animator.enabled());
    fixture.Seconds(0.5);
    // After 2.1 seconds in all, about 0.6 have passed since the enabling at 1.5. A state that had
    // also run during the delay would stand near 2.1, or 0.1 after looping, and both miss this
    // range.
    EXPECT_GT(animator.stateTime(), 0.2f);
    EXPECT_LT(animator.stateTime(), 0.8f);
}

TEST(EnableDisabledAnimationAfterDelay, WithoutAnAnimatorOnItsObjectTheSceneFailsToStart) {
    testing_support::RuntimeFixture fixture(GameRegistry());
    // Load and the first frame share the block, so an error from either one passes.
    EXPECT_THROW(
        {
            fixture.Load(R"({"objects": [{"name": "Pole", "components": [
              {"type": "EnableDisabledAnimationAfterDelay", "delay": 1}]}]})");
            fixture.Frames(1);
        },
        std::runtime_error);
}

}  // namespace
