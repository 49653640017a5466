/*
 * Shows a rock's level requirement by scaling a text label up and down. The hit area's enter and
 * exit events and the player's level event are listened to while the component is enabled. The
 * level event sets isReqLevelShow, and the enter and exit handlers act only while that flag is
 * true. Animated changes of size go through SwitchLabel, which keeps a single tween in
 * labelTween_.
 */
#include "game/mining/MineLevelReqShowManager.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/WorldText.h"
#include "game/frame/tuning/MineBaseSettingsSO.h"
#include "game/mining/MineHitAreaCollisionDetector.h"
#include "game/progression/PlayerLevelManager.h"

void MineLevelReqShowManager::Describe(engine::scene::FieldsOf<MineLevelReqShowManager>& f) {
    using M = MineLevelReqShowManager;
    f.Field("levelTextGO", &M::levelTextGO)
        .Field("lvlTxt", &M::lvlTxt)
        .Field("showScale", &M::showScale)
        .Field("showHideSwitchDuration_seconds", &M::showHideSwitchDuration_seconds)
        .Receive("mineHitAreaCollisionDetector", &M::mineHitAreaCollisionDetector)
        .Receive("playerLevelManager", &M::playerLevelManager)
        .Receive("mineBaseSettingsSO", &M::mineBaseSettingsSO);
}

void MineLevelReqShowManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // Start uses both label pointers without a null test, so an absent one has to be reported as
    // an error here.
    if (levelTextGO == nullptr) {
        check.Error("levelTextGO", "expected the path of the label's transform");
    }
    if (lvlTxt == nullptr) {
        check.Error("lvlTxt", "expected the path of the label's WorldText");
    }
    if (showHideSwitchDuration_seconds < 0.0f) {
        check.Error("showHideSwitchDuration_seconds", "expected 0 seconds or more");
    }
}

void MineLevelReqShowManager::OnEnable() {
    using M = MineLevelReqShowManager;
    // Each Add here has its Remove in OnDisable with the same handler and object; a new
    // subscription needs both, or it would outlive the disabled state.
    mineHitAreaCollisionDetector->OnPlayerEnteredHitArea
        .Add<&M::MineHitAreaCollisionDetector_OnPlayerEnteredHitArea>(this);
    mineHitAreaCollisionDetector->OnPlayerExitedHitArea
        .Add<&M::MineHitAreaCollisionDetector_OnPlayerExitedHitArea>(this);
    playerLevelManager->OnPlayerLevelIncrease.Add<&M::PlayerLevelManager_OnPlayerLevelIncrease>(
        this);
}

void MineLevelReqShowManager::OnDisable() {
    using M = MineLevelReqShowManager;
    mineHitAreaCollisionDetector->OnPlayerEnteredHitArea
        .Remove<&M::MineHitAreaCollisionDetector_OnPlayerEnteredHitArea>(this);
    mineHitAreaCollisionDetector->OnPlayerExitedHitArea
        .Remove<&M::MineHitAreaCollisionDetector_OnPlayerExitedHitArea>(this);
    playerLevelManager->OnPlayerLevelIncrease.Remove<&M::PlayerLevelManager_OnPlayerLevelIncrease>(
        this);
}

void MineLevelReqShowManager::Start() {
    // The scale is set directly, not through SwitchLabel, so the label is hidden at once instead
    // of shrinking at the start.
    levelTextGO->SetLocalScale(glm::vec3(0.0f));
    lvlTxt->SetText(fmt::format("Level {0}\nrequired", mineBaseSettingsSO->MinLevelReq()));
}

void MineLevelReqShowManager::MineHitAreaCollisionDetector_OnPlayerEnteredHitArea() {
    if (isReqLevelShow) {
        SwitchLabel(showScale);
    }
}

void MineLevelReqShowManager::MineHitAreaCollisionDetector_OnPlayerExitedHitArea() {
    if (isReqLevelShow) {
        SwitchLabel(glm::vec3(0.0f));
    }
}

void MineLevelReqShowManager::PlayerLevelManager_OnPlayerLevelIncrease(
    const std::tuple<int, int, int>& level) {
    // The old value is kept because only the step from locked to unlocked takes the label down.
    // The IsActive test below also catches a grow that has begun while the scale still reads 0.
    const bool wasLocked = isReqLevelShow;
    // The comparison is strict: with a requirement of 5, level 4 keeps the label in use and level
    // 5 ends it.
    isReqLevelShow = std::get<0>(level) < mineBaseSettingsSO->MinLevelReq();
    // Unlocked while the label is up (the miner stands at the rock): leaving would no longer
    // take it down, so it goes now.
    if (wasLocked && !isReqLevelShow &&
        (labelTween_.IsActive() || levelTextGO->localScale() != glm::vec3(0.0f))) {
        SwitchLabel(glm::vec3(0.0f));
    }
}

void MineLevelReqShowManager::SwitchLabel(const glm::vec3& scale) {
    // Two tweens of one scale would both write it, the later one last; only the new one counts.
    labelTween_.Kill();
    // The handle is stored so that the next call can kill this tween and the level handler can
    // tell whether one is running.
    labelTween_ = world().Service<engine::tween::TweenRunner>().LocalScale(
        *levelTextGO, scale, showHideSwitchDuration_seconds);
}
