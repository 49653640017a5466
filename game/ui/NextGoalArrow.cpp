#include "game/ui/NextGoalArrow.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/backpack/BackpackManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExpandManager.h"

void NextGoalGate::Describe(engine::scene::FieldsOf<NextGoalGate>& f) {
    f.Field("price", &NextGoalGate::price).Field("area", &NextGoalGate::area);
}

void NextGoalArrow::Describe(engine::scene::FieldsOf<NextGoalArrow>& f) {
    using N = NextGoalArrow;
    f.Field("miner", &N::miner)
        .Field("exchange", &N::exchange)
        .Field("shop", &N::shop)
        .Field("gates", &N::gates)
        .Field("arrow", &N::arrow)
        .Field("camera", &N::camera)
        .Field("clearHeight", &N::clearHeight)
        .Field("radius", &N::radius)
        .Field("height", &N::height)
        .Field("bobDistance", &N::bobDistance)
        .Field("bobPeriod", &N::bobPeriod)
        .Field("arriveDistance", &N::arriveDistance)
        .Receive("backpackManager", &N::backpackManager)
        .Receive("economyManager", &N::economyManager)
        .Receive("upgradeManager", &N::upgradeManager);
}

void NextGoalArrow::CheckSceneData(engine::scene::DataCheck& check) const {
    const auto named = [&check](const void* path, const char* field, const char* what) {
        if (path == nullptr) {
            check.Error(field, std::string("expected the path of ") + what);
        }
    };
    named(miner, "miner", "the miner, at whose feet the arrow lies");
    named(exchange, "exchange", "the exchange point");
    named(shop, "shop", "the upgrade shop");
    named(arrow, "arrow", "the arrow's own object, which it shows, places and turns");
    named(camera, "camera", "the camera, whose view the arrow keeps clear of the miner");
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const std::string at = "gates[" + std::to_string(i) + "]";
        named(gates[i].price, (at + ".price").c_str(), "a gate with its ExpandManager");
        named(gates[i].area, (at + ".area").c_str(), "the gate's pay area");
    }
    if (!(radius > 0.0f)) {
        check.Error("radius", "expected a distance above 0");
    }
    if (!(clearHeight >= 0.0f)) {
        check.Error("clearHeight", "expected a height of at least 0 metres");
    }
    if (!(arriveDistance > 0.0f)) {
        check.Error("arriveDistance", "expected a distance above 0");
    }
    if (!(bobPeriod > 0.0f)) {
        check.Error("bobPeriod", "expected a period above 0 seconds");
    }
}

void NextGoalArrow::OnEnable() {
    using N = NextGoalArrow;
    // The three managers are used unchecked, so they must have been received before the component
    // is enabled.
    backpackManager->OnStoneAddedToBackpack.Add<&N::BackpackManager_OnStoneAddedToBackpack>(this);
    backpackManager->OnStoneRemovedFromBackpack.Add<&N::BackpackManager_OnStoneRemovedFromBackpack>(
        this);
    backpackManager->OnCapacityUpgrade.Add<&N::BackpackManager_OnCapacityUpgrade>(this);
    economyManager->OnCoinCountChanged.Add<&N::EconomyManager_OnCoinCountChanged>(this);
    upgradeManager->OnUpgradeUnlocked.Add<&N::UpgradeManager_OnUpgradeUnlocked>(this);
    upgradeManager->OnInitializationComplete.Add<&N::UpgradeManager_OnInitializationComplete>(this);
    // Whatever changed while it was off.
    MarkChanged();
}

// Mirrors OnEnable line for line: an event added there needs its Remove here, with the same
// method, or it would go on calling a disabled component.
void NextGoalArrow::OnDisable() {
    using N = NextGoalArrow;
    backpackManager->OnStoneAddedToBackpack.Remove<&N::BackpackManager_OnStoneAddedToBackpack>(
        this);
    backpackManager->OnStoneRemovedFromBackpack
        .Remove<&N::BackpackManager_OnStoneRemovedFromBackpack>(this);
    backpackManager->OnCapacityUpgrade.Remove<&N::BackpackManager_OnCapacityUpgrade>(this);
    economyManager->OnCoinCountChanged.Remove<&N::EconomyManager_OnCoinCountChanged>(this);
    upgradeManager->OnUpgradeUnlocked.Remove<&N::UpgradeManager_OnUpgradeUnlocked>(this);
    upgradeManager->OnInitializationComplete.Remove<&N::UpgradeManager_OnInitializationComplete>(
        this);
}

void NextGoalArrow::BackpackManager_OnStoneAddedToBackpack(StoneType) {
    MarkChanged();
}
void NextGoalArrow::BackpackManager_OnStoneRemovedFromBackpack(StoneType) {
    MarkChanged();
}
void NextGoalArrow::BackpackManager_OnCapacityUpgrade() {
    MarkChanged();
}
void NextGoalArrow::EconomyManager_OnCoinCountChanged() {
    MarkChanged();
}
void NextGoalArrow::UpgradeManager_OnUpgradeUnlocked(UpgradeType, int) {
    MarkChanged();
}
void NextGoalArrow::UpgradeManager_OnInitializationComplete() {
    MarkChanged();
}

// Events only mark the goal stale: a sale raises several in one frame, and at start-up they come
// before the gates have loaded their prices. The goal is chosen once, at the next frame.
void NextGoalArrow::MarkChanged() {
    changed_ = true;
}

void NextGoalArrow::Update() {
    // A gate raises no event of its own when it opens; it switches its pay area off, which is
    // one flag to read on the one gate that matters.
    if (changed_ || (watchedGate_ != nullptr && !watchedGate_->area->activeInHierarchy())) {
        // Cleared before choosing, so a change raised from here on is kept for the next frame.
        changed_ = false;
        ChooseGoal();
    }
    Place();
}

// Takes the first goal that applies, in the order exchange, gate, shop, none. Goal and target are
// set together in each branch, so the target is null exactly when the goal is None.
void NextGoalArrow::ChooseGoal() {
    watchedGate_ = nullptr;
    for (const NextGoalGate& gate : gates) {
        if (gate.area->activeInHierarchy()) {
            // Points into the gates vector, so that vector must not grow or shrink while this is
            // held. The gate is remembered whichever goal wins below, since its opening brings the
            // next gate into question. If no area is active it stays null and Update has no gate
            // to test.
            watchedGate_ = &gate;
            break;
        }
    }
    const int coins = economyManager->Coins();
    if (!backpackManager->IsBackpackFree()) {
        goal_ = Goal::Exchange;
        target_ = exchange;
    } else if (watchedGate_ != nullptr && coins >= watchedGate_->price->GetRemainingCost()) {
        // Coins equal to the remaining cost are enough: with 40 left to pay, 40 coins point here,
        // while 39 fall through to the shop test.
        goal_ = Goal::Gate;
        target_ = &watchedGate_->area->transform();
    } else if (upgradeManager->CanUnlockNext(UpgradeType::MagnetRadius) ||
               upgradeManager->CanUnlockNext(UpgradeType::BackpackSpace)) {
        // Some ladder's next step is affordable exactly when the cheapest one is.
        goal_ = Goal::Shop;
        target_ = shop;
    } else {
        goal_ = Goal::None;
        target_ = nullptr;
    }
}

void NextGoalArrow::Place() {
    const glm::vec3 feet = miner->position();
    glm::vec2 ahead(0.0f);
    if (target_ != nullptr) {
        const glm::vec3 goal = target_->position();
        ahead = glm::vec2(goal.x - feet.x, goal.z - feet.z);
    }
    const float distance = glm::length(ahead);
    atGoal_ = target_ != nullptr && distance <= arriveDistance;
    engine::SceneObject& shape = arrow->gameObject();
    const bool show = target_ != nullptr && !atGoal_;
    if (shape.activeSelf() != show) {
        shape.SetActive(show);
    }
    if (!show) {
        return;
    }
    const glm::vec2 direction = ahead / distance;
    const double phase = time().time() / static_cast<double>(bobPeriod);
    const float swing =
        0.5f -
        0.5f * static_cast<float>(std::cos(glm::two_pi<double>() * (phase - std::floor(phase))));
    const float along = radius + Behind(direction) + bobDistance * swing;
    arrow->SetPosition(
        {feet.x + direction.x * along, feet.y + height, feet.z + direction.y * along});
    // A heading of 0 faces +z, 90 faces +x.
    arrow->SetEulerAngles({0.0f, glm::degrees(std::atan2(direction.x, direction.y)), 0.0f});
}

// Seen from a camera that looks down at the miner, the ground just beyond it lies behind its body
// on the screen, up to the ground point in line with the top of the miner and what it carries.
// An arrow pointing that way starts from there instead of from the feet, so it never hides the
// miner nor is hidden by it; pointing sideways or towards the camera it needs no room.
float NextGoalArrow::Behind(glm::vec2 direction) const {
    const glm::vec3 look = camera->forward();
    const glm::vec2 away(look.x, look.z);
    const float level = glm::length(away);
    if (level < 1e-4f) {
        return 0.0f;  // straight down: the miner hides no ground
    }
    const float facing = glm::dot(direction, away / level);
    if (facing <= 0.0f) {
        return 0.0f;
    }
    // A camera looking level or up sees the miner against the sky: a tenth of a metre down
    // bounds the room.
    const float down = std::max(-look.y, 0.1f);
    return facing * clearHeight * level / down;
}

bool NextGoalArrow::shown() const {
    return target_ != nullptr && !atGoal_;
}

std::string_view NextGoalArrow::GoalName(Goal goal) {
    switch (goal) {
        case Goal::Exchange:
            return "exchange";
        case Goal::Gate:
            return "gate";
        case Goal::Shop:
            return "shop";
        case Goal::None:
            break;
    }
    return "none";
}

void NextGoalArrow::ReportState(nlohmann::json& state) const {
    // No goal is written as JSON null, not as the "none" that GoalName returns. Both values date
    // from the last Update, so an event raised since then does not show yet.
    state["nextGoal"] = goal_ == Goal::None ? nlohmann::json(nullptr)
                                            : nlohmann::json(std::string(GoalName(goal_)));
    state["nextGoalShown"] = shown();
}
