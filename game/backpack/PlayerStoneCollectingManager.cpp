/*
 * Accepts loose stones offered to it, flies each to the backpack in a routine of its own and hands
 * it to the backpack manager on arrival. Acceptance and flight share two pieces of state: the list
 * of stones under way, which keeps a stone from being taken twice, and the count of running moves,
 * which holds back space for them. Both are released only after the handover.
 */
#include "game/backpack/PlayerStoneCollectingManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/BackpackDSSO.h"

void PlayerStoneCollectingManager::Describe(
    engine::scene::FieldsOf<PlayerStoneCollectingManager>& f) {
    using P = PlayerStoneCollectingManager;
    f.Field("backpackCenter", &P::backpackCenter)
        .Field("reachPlayerSpeed", &P::reachPlayerSpeed)
        .Field("reachDeadZone", &P::reachDeadZone)
        .Receive("backpackManager", &P::backpackManager)
        .Receive("backpackDSSO", &P::backpackDSSO)
        .Receive("audioManager", &P::audioManager);
}

void PlayerStoneCollectingManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (backpackCenter == nullptr) {
        check.Error("backpackCenter", "expected the path of the point stones fly to");
    }
}

void PlayerStoneCollectingManager::Awake() {
    processingGOs.reserve(IN_FLIGHT_ROOM);
}

bool PlayerStoneCollectingManager::IsInProccessingGOs(const engine::SceneObject& stone) const {
    return std::find(processingGOs.begin(), processingGOs.end(), &stone) != processingGOs.end();
}

bool PlayerStoneCollectingManager::WillBackPackHaveFreeSpaceIfOneMoreRockGoIn() {
    currentFreeSpace = backpackDSSO->FreeSpace;
    // With 3 places free and 2 stones in flight the result is 1, so another stone is taken; with 3
    // in flight it is 0 and the offer is refused.
    return currentFreeSpace - runningMoves_ > 0;
}

void PlayerStoneCollectingManager::StoneLootEnteredPlayer(engine::SceneObject& stoneLootGO) {
    if (backpackDSSO->FreeSpace > 0 && WillBackPackHaveFreeSpaceIfOneMoreRockGoIn() &&
        !IsInProccessingGOs(stoneLootGO)) {
        processingGOs.push_back(&stoneLootGO);
        StartRoutine(MoveLootToPlayer(stoneLootGO.transform()));
    }
}

float PlayerStoneCollectingManager::Distance(const engine::Transform& stone) const {
    return glm::distance(stone.position(), backpackCenter->position());
}

engine::Routine PlayerStoneCollectingManager::MoveLootToPlayer(engine::Transform& stone) {
    const float startDistance = Distance(stone);
    const glm::vec3 startLocalScale = stone.localScale();
    ++runningMoves_;
    for (;;) {
        // Tested before any movement, so a stone that starts inside the dead zone is handed over
        // without flying.
        if (Distance(stone) < reachDeadZone) {
            engine::SceneObject& object = stone.gameObject();
            stone.SetPosition(backpackCenter->position());
            // Undoes the shrinking, so the object does not carry its reduced size into later use.
            stone.SetLocalScale(glm::vec3(1.0f));
            object.SetActive(false);
            audioManager->PlayAudio(AudioType::StoneLoot);
            backpackManager->AddNewStoneLoot(object);
            --runningMoves_;
            // Until this entry goes, a new offer of the same object is refused; left in, it would
            // bar the object for good.
            std::erase(processingGOs, &object);
            co_return;
        }
        // Towards where the backpack is now, without passing it.
        const glm::vec3 to = backpackCenter->position() - stone.position();
        const float length = glm::length(to);
        const float step = reachPlayerSpeed * time().deltaTime();
        // This test also catches a length of zero, which keeps the division below from dividing by
        // zero.
        stone.SetPosition(step >= length ? backpackCenter->position()
                                         : stone.position() + to * (step / length));
        const float d = Distance(stone);
        // For a flight begun 2 m away, the factor is 1.5 at 0.75 m and is ignored below, since the
        // scale may only fall; at 0.25 m it is 0.5 and the stone is drawn at half its starting
        // size.
        const float factor = startDistance * std::min(std::max(d, 0.0f), 1.0f);
        newLocalScale = startLocalScale * factor;
        if (newLocalScale.x < stone.localScale().x) {
            stone.SetLocalScale(newLocalScale);
        }
        co_await engine::NextFrame{};
    }
}

void PlayerStoneCollectingManager::ReportState(nlohmann::json& state) const {
    state["backpack"]["inFlight"] = runningMoves_;
}
