/*
 * Turns a finished advert into a timed change of the pickaxe and undoes it when the time is up.
 * Each advert starts an EffectRoutine, which applies the shape, counts down in game time while
 * raising timer events, then reverts and announces the end. The long and gold effects touch
 * different things, scale and mesh, and meet only in the PickaxeType held by PickaxeDSSO. The Go
 * and Revert methods read that type to work out the combined one, so it has to be current before
 * each call.
 */
#include "game/powerups/PickaxeShapeManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/PickaxeDSSO.h"
#include "game/frame/tuning/LootSpawnSettingsSO.h"
#include "game/powerups/IAdManager.h"

void PickaxeShapeManager::Describe(engine::scene::FieldsOf<PickaxeShapeManager>& f) {
    using P = PickaxeShapeManager;
    f.Field("meshFilter", &P::meshFilter)
        .Field("scaleTrans", &P::scaleTrans)
        .Field("normalMesh", &P::normalMesh)
        .Field("goldMesh", &P::goldMesh)
        .Field("normalSacle", &P::normalSacle)
        .Field("longSacle", &P::longSacle)
        .Field("timerUpdateEventDelay_Seconds", &P::timerUpdateEventDelay_Seconds)
        .Receive("adManager", &P::adManager)
        .Receive("pickaxeDSSO", &P::pickaxeDSSO)
        .Receive("lootSpawnSettingsSO", &P::lootSpawnSettingsSO);
}

void PickaxeShapeManager::OnEnable() {
    adManager->OnLootAdFinish.Add<&PickaxeShapeManager::AdManager_OnLootAdFinish>(this);
}

// Running effects end with the component; the record never keeps a power-up past the scene.
void PickaxeShapeManager::OnDisable() {
    adManager->OnLootAdFinish.Remove<&PickaxeShapeManager::AdManager_OnLootAdFinish>(this);
    // Written straight to the record, so OnTypeChanged is not raised here.
    pickaxeDSSO->SetPickaxeType(PickaxeType::normalT);
    remaining_ = {};
}

void PickaxeShapeManager::Start() {
    // Sets the record to the plain pickaxe and announces it, giving listeners a starting value.
    OnTypeChange(PickaxeType::normalT);
}

void PickaxeShapeManager::GoGold() {
    meshFilter->SetMesh(goldMesh);
    // The other effect is kept: gold on top of longT gives longGoldT, and RevertGold later turns
    // that back into longT.
    OnTypeChange(pickaxeDSSO->PickaxeType() == PickaxeType::longT ? PickaxeType::longGoldT
                                                                  : PickaxeType::goldT);
}

void PickaxeShapeManager::GoLong() {
    scaleTrans->SetLocalScale(longSacle);
    OnTypeChange(pickaxeDSSO->PickaxeType() == PickaxeType::goldT ? PickaxeType::longGoldT
                                                                  : PickaxeType::longT);
}

void PickaxeShapeManager::RevertGold() {
    meshFilter->SetMesh(normalMesh);
    OnTypeChange(pickaxeDSSO->PickaxeType() == PickaxeType::longGoldT ? PickaxeType::longT
                                                                      : PickaxeType::normalT);
}

void PickaxeShapeManager::RevertLong() {
    scaleTrans->SetLocalScale(normalSacle);
    // Only the long part is removed. If gold is still running, longGoldT becomes goldT and the
    // gold mesh stays.
    OnTypeChange(pickaxeDSSO->PickaxeType() == PickaxeType::longGoldT ? PickaxeType::goldT
                                                                      : PickaxeType::normalT);
}

void PickaxeShapeManager::OnTypeChange(PickaxeType pt) {
    // The record changes before the event, so a listener that reads PickaxeDSSO finds the new
    // type.
    pickaxeDSSO->SetPickaxeType(pt);
    OnTypeChanged.Raise(pt);
}

void PickaxeShapeManager::AdManager_OnLootAdFinish(LootType lt) {
    StartRoutine(EffectRoutine(lt));
}

float PickaxeShapeManager::Remaining(LootType lt) const {
    return remaining_[engine::Index(lt)];
}

// The update countdown restarts from the full interval after each update rather than carrying
// the overshoot, so updates come every interval plus up to one frame.
engine::Routine PickaxeShapeManager::EffectRoutine(LootType lt) {
    const bool gold = lt == LootType::goldAxe;
    if (gold) {
        GoGold();
    } else {
        GoLong();
    }
    // Read once per effect, so a later change to the setting affects only effects started after
    // it.
    const float total = lootSpawnSettingsSO->LootEffectTime_Seconnds();
    float remaining = total;
    float updateCountdown = timerUpdateEventDelay_Seconds;
    float& shown = remaining_[engine::Index(lt)];
    // Set before OnTimerStart, so a handler calling Remaining already gets the full time.
    shown = std::max(remaining, 0.0f);
    OnTimerStart.Raise(lt);
    // A total of 0 or less skips the loop: the shape is applied and reverted in the same step,
    // with no OnTimerUpdate between start and end.
    while (remaining > 0.0f) {
        const float dt = time().deltaTime();
        remaining -= dt;
        updateCountdown -= dt;
        shown = std::max(remaining, 0.0f);
        // With a delay of 0.5 s and frames of 0.2 s the countdown goes 0.3, 0.1, -0.1, so the
        // update comes on the third frame, after 0.6 s.
        if (updateCountdown < 0.0f) {
            OnTimerUpdate.Raise({lt, remaining, total});
            updateCountdown = timerUpdateEventDelay_Seconds;
        }
        co_await engine::NextFrame{};
    }
    // Cleared and reverted before the end events, so their handlers see no time left and the type
    // without this effect. OnLootEffectEnd is what sends the pickup back to its cooldown.
    shown = 0.0f;
    if (gold) {
        RevertGold();
    } else {
        RevertLong();
    }
    OnLootEffectEnd.Raise(lt);
    OnTimerEnd.Raise(lt);
}

void PickaxeShapeManager::ReportState(nlohmann::json& state) const {
    state["pickaxe"] = {{"type", engine::EnumName(pickaxeDSSO->PickaxeType())},
                        {"longAxe", remaining_[engine::Index(LootType::longAxe)]},
                        {"goldAxe", remaining_[engine::Index(LootType::goldAxe)]}};
}
