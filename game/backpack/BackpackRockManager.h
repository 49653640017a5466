#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class BackpackDSSO;
class BackpackManager;
class Pool;

// The stones carried, shown on the miner's back: one small model per stone in the backpack,
// taken from the pool under its kind's display tag and stacked in a grid under `stonesParent`.
// Kinds are grouped (JSP, then QRZ, then LAP); slots fill rightward along a row (columns 0 to
// rMax), rows upward (0 to uMax), then layers backward along local z, the first at startPos.
// Every change of the backpack's contents lays out all shown stones again.
class BackpackRockManager : public engine::Component, public engine::StateReporter {
public:
    // Builds the display from the loaded counts.
    void BackpackManager_OnInitializationFinish();
    // One more stone of the kind shown.
    void BackpackManager_OnStoneAddedToBackpack(StoneType st);
    // The newest shown stone of the kind back to the pool; one has just left the backpack.
    void BackpackManager_OnStoneRemovedFromBackpack(StoneType st);

    // "backpack.shownOnBack": the stones shown now.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<BackpackRockManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    // The kind's list of shown stones; throws std::out_of_range for a value the display holds
    // no list for.
    std::vector<engine::SceneObject*>& ListOf(StoneType st);
    void Initialize();
    void AddTo(std::vector<engine::SceneObject*>& list, StoneType st);
    void RemoveFrom(std::vector<engine::SceneObject*>& list, StoneType st);
    void SortStones();
    void ResetRUB();
    void CalculateRUB();
    static PoolObjectTag StoneTypeToPoolObjectTag(StoneType st);

    engine::Transform* stonesParent = nullptr;
    glm::vec3 startPos{0.0f};  // the first stone's local position under stonesParent
    float rGap = 0.15f;        // local units from stone to stone along x (a row)
    float uGap = 0.15f;        // local units along y (up a column)
    float bGap = -0.15f;       // local units along z (the next layer back)
    int rMax = 1;              // last index in a row: rMax + 1 stones across
    int uMax = 20;             // last index in a column: uMax + 1 stones up
    BackpackManager* backpackManager = nullptr;  // received
    BackpackDSSO* backpackDSSO = nullptr;        // received
    Pool* pool = nullptr;                        // received

    int r = -1;
    int u = 0;
    int b = 0;
    glm::vec3 pos{0.0f};
    // Per stone kind, at the kind's value: the shown objects, oldest first. The lists only
    // grow in capacity, so a warm display takes and gives back stones without allocating.
    std::vector<std::vector<engine::SceneObject*>> activesContatiner;
    std::vector<int> counts;
};
