#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/StateReporter.h"
#include "engine/render/MeshShape.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class MeshFilter;
class Transform;
}  // namespace engine

class IAdManager;
class LootSpawnSettingsSO;
class PickaxeDSSO;

// Applies the bought power-ups to the miner's pickaxe for their time: the long one scales it,
// the gold one swaps its mesh; both can run at once. Keeps the combined shape in PickaxeDSSO
// and announces every change, and drives the HUD bars with its timer events.
class PickaxeShapeManager : public engine::Component, public engine::StateReporter {
public:
    // The pickaxe's shape changed (also once at start, to normal), after PickaxeDSSO holds it.
    // Handlers retune what depends on it; they must not change the shape again from inside.
    engine::Event<PickaxeType> OnTypeChanged{"PickaxeShapeManager", "OnTypeChanged"};
    // A power-up ran out, after the pickaxe has its shape back; OnTimerEnd follows. A handler may
    // switch objects and start routines (the pickup's cooldown).
    engine::Event<LootType> OnLootEffectEnd{"PickaxeShapeManager", "OnLootEffectEnd"};
    // (power-up, seconds left, full length of the power-up), every timerUpdateEventDelay_Seconds
    // of game time while it runs, from its routine. Handlers only show it.
    engine::Event<std::tuple<LootType, float, float>> OnTimerUpdate{"PickaxeShapeManager",
                                                                    "OnTimerUpdate"};
    // A power-up started, after its shape is on and before its first frame. Handlers only show it.
    engine::Event<LootType> OnTimerStart{"PickaxeShapeManager", "OnTimerStart"};
    // Right after OnLootEffectEnd, the routine's last step. Handlers may do as for that event.
    engine::Event<LootType> OnTimerEnd{"PickaxeShapeManager", "OnTimerEnd"};

    void GoGold();
    void GoLong();
    void RevertGold();
    void RevertLong();

    void AdManager_OnLootAdFinish(LootType lt);

    // Seconds left of a running power-up of kind `lt`; 0 when it does not run.
    float Remaining(LootType lt) const;

    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<PickaxeShapeManager>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnTypeChange(PickaxeType pt);
    engine::Routine EffectRoutine(LootType lt);

    engine::MeshFilter* meshFilter = nullptr;
    engine::Transform* scaleTrans = nullptr;
    engine::MeshDescription normalMesh;
    engine::MeshDescription goldMesh;
    glm::vec3 normalSacle{1.0f};                 // local scale factors of scaleTrans
    glm::vec3 longSacle{1.0f};                   // the same, with the long pickaxe
    float timerUpdateEventDelay_Seconds = 0.5f;  // seconds of game time

    IAdManager* adManager = nullptr;                     // received
    PickaxeDSSO* pickaxeDSSO = nullptr;                  // received
    LootSpawnSettingsSO* lootSpawnSettingsSO = nullptr;  // received

    // Seconds left per power-up kind (indexed by LootType) while its routine runs, else 0.
    std::array<float, 2> remaining_{};
};
