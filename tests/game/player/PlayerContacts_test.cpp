/*
 * Calls the miner's hit-area and animation-event handlers directly on the main scene and checks
 * what they leave behind: a bool on the body's Animator in one test, trace lines in the other.
 * Neither test runs a frame in between, so each effect must be there as soon as the handler
 * returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioManager.h"
#include "game/frame/AnimationParameters.h"
#include "game/player/PlayerAnimaitonEventReciever.h"
#include "game/player/PlayerCollisionMediator.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// Standing where two rocks' hit areas overlap, leaving one keeps the swing; leaving the other
// stops it.
TEST(PlayerContacts, TheSwingLastsUntilTheLastHitAreaIsLeft) {
    MainSceneWorld world;
    auto& mediator = world.Get<PlayerCollisionMediator>("Miner");
    auto& animator = world.Get<engine::Animator>("Miner/Body");
    auto& areaA =
        *world.Object("Rocks/Rock JSP 1/Colliders/Hit Area").GetComponent<engine::Collider>();
    auto& areaB =
        *world.Object("Rocks/Rock JSP 2/Colliders/Hit Area").GetComponent<engine::Collider>();
    mediator.OnMineHitAreaEnter(areaA);
    mediator.OnMineHitAreaEnter(areaB);
    EXPECT_TRUE(animator.GetBool(AnimationParameters::IsHitting));
    mediator.OnMineHitAreaExit(areaA);
    EXPECT_TRUE(animator.GetBool(AnimationParameters::IsHitting));
    // Two areas entered and one left: 2 - 1 = 1, so area B alone keeps the flag up.
    EXPECT_EQ(mediator.enteredMines(), 1);
    mediator.OnMineHitAreaExit(areaB);
    EXPECT_FALSE(animator.GetBool(AnimationParameters::IsHitting));
}

TEST(PlayerContacts, TheSwingsSoundEventIsSilentWhileSoundIsOff) {
    MainSceneWorld world;
    auto& receiver = world.Get<PlayerAnimaitonEventReciever>("Miner/Body");
    // Created after the world, so the whole list can be compared without lines from loading.
    ui_testing::TraceRecorder trace;
    receiver.OnAnimationEvent("PlaySwingAudio");
    EXPECT_EQ(trace.lines, std::vector<std::string>{R"(sound {"type":"Swing","action":"play"})"});
    world.Get<AudioManager>("Audio").UISettingsManager_OnSFXSettingsChanged(false);
    // Drops the first swing's line, so that an empty list speaks for the second event alone.
    trace.lines.clear();
    receiver.OnAnimationEvent("PlaySwingAudio");
    EXPECT_TRUE(trace.lines.empty());
}

}  // namespace
