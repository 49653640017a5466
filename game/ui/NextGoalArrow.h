#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class BackpackManager;
class EconomyManager;
class ExpandManager;
class UpgradeManager;

// One gate as the arrow sees it: its price keeper and the area where the miner stands to pay,
// which the gate switches off when it opens.
struct NextGoalGate {
    ExpandManager* price = nullptr;
    engine::SceneObject* area = nullptr;
    static void Describe(engine::scene::FieldsOf<NextGoalGate>& f);
};

// A flat arrow on the ground at the miner's feet that points to what to do next: the exchange
// when the backpack is full; otherwise the next closed gate when the coins pay what is left of
// its price; otherwise the shop when the coins buy a step of some ladder not at its top. It hides
// when there is no such goal and while the miner stands at the goal (within `arriveDistance` on
// the ground). The goal is worked out again only after the backpack, the coins or the upgrades
// have changed (their events) or the gate it points past has opened; a frame only places, turns
// and bobs the arrow; pointing away from the camera, it lies beyond the miner's body as the camera
// sees it, so it never hides the miner. It only presents: it changes nothing in the game.
class NextGoalArrow : public engine::Component, public engine::StateReporter {
public:
    enum class Goal { None, Exchange, Gate, Shop };

    Goal goal() const { return goal_; }
    // Whether the arrow shows now: a goal, and the miner not at it.
    bool shown() const;
    static std::string_view GoalName(Goal goal);

    void BackpackManager_OnStoneAddedToBackpack(StoneType st);
    void BackpackManager_OnStoneRemovedFromBackpack(StoneType st);
    void BackpackManager_OnCapacityUpgrade();
    void EconomyManager_OnCoinCountChanged();
    void UpgradeManager_OnUpgradeUnlocked(UpgradeType ut, int count);
    void UpgradeManager_OnInitializationComplete();

    // "nextGoal": "exchange", "gate", "shop" or null; "nextGoalShown": whether the arrow shows.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<NextGoalArrow>& f);
    // The miner, the exchange, the shop and the arrow must be named, every gate with its price
    // and area; the distances above 0 and the bob's period above 0.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void MarkChanged();
    void ChooseGoal();
    void Place();
    // How much further the arrow lies in `direction` (on the ground, of length 1) so that, seen
    // from the camera, it clears the miner's body.
    float Behind(glm::vec2 direction) const;

    engine::Transform* miner = nullptr;
    engine::Transform* exchange = nullptr;
    engine::Transform* shop = nullptr;
    // The gates in the order they open.
    std::vector<NextGoalGate> gates;
    // What shows: placed `radius` ahead of the miner's feet towards the goal, sliding
    // `bobDistance` further and back every `bobPeriod` seconds.
    engine::Transform* arrow = nullptr;
    float radius = 1.0f;  // metres
    // The camera it stays clear of the miner for, and the height of the miner with what it
    // carries on its back, in metres: pointing away from the camera, the arrow lies beyond the
    // ground that this height hides on the screen.
    engine::Transform* camera = nullptr;
    float clearHeight = 2.0f;
    float height = 0.05f;         // metres above the miner's feet
    float bobDistance = 0.2f;     // metres
    float bobPeriod = 0.9f;       // seconds of game time
    float arriveDistance = 1.5f;  // metres from the goal within which it counts as reached
    BackpackManager* backpackManager = nullptr;  // received
    EconomyManager* economyManager = nullptr;    // received
    UpgradeManager* upgradeManager = nullptr;    // received

    bool changed_ = true;
    Goal goal_ = Goal::None;
    const engine::Transform* target_ = nullptr;
    // The gate the goal was chosen past or at: its opening changes the goal.
    const NextGoalGate* watchedGate_ = nullptr;
    bool atGoal_ = false;
};
