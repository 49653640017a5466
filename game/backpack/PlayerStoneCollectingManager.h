#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class AudioManager;
class BackpackDSSO;
class BackpackManager;

// The magnet's pull: a stone offered by the magnet is taken when the backpack has room now and
// will still have room once every stone in flight has arrived; it then flies to the backpack,
// following the walking miner and shrinking as it nears, and is handed over on arrival.
class PlayerStoneCollectingManager : public engine::Component, public engine::StateReporter {
public:
    void StoneLootEnteredPlayer(engine::SceneObject& stoneLootGO);

    int runningMoves() const { return runningMoves_; }

    static void Describe(engine::scene::FieldsOf<PlayerStoneCollectingManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;
    // The stones in flight, under "backpack".
    void ReportState(nlohmann::json& state) const override;

protected:
    void Awake() override;

private:
    // Room for the stones in flight at once in a busy game, so that the list seldom grows in play.
    static constexpr std::size_t IN_FLIGHT_ROOM = 64;

    bool IsInProccessingGOs(const engine::SceneObject& stoneLootGO) const;
    bool WillBackPackHaveFreeSpaceIfOneMoreRockGoIn();
    engine::Routine MoveLootToPlayer(engine::Transform& stoneLootTrans);
    float Distance(const engine::Transform& stone) const;

    engine::Transform* backpackCenter = nullptr;
    float reachPlayerSpeed = 0.0f;  // metres per second of game time, towards backpackCenter
    float reachDeadZone = 0.0f;     // metres from backpackCenter at which a stone is in
    BackpackManager* backpackManager = nullptr;  // received
    BackpackDSSO* backpackDSSO = nullptr;        // received
    AudioManager* audioManager = nullptr;        // received

    std::vector<engine::SceneObject*> processingGOs;
    int runningMoves_ = 0;
    int currentFreeSpace = 0;
    glm::vec3 newLocalScale{0.0f};
};
