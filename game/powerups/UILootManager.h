#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace Tessel::uiFlowController::controller {
class UIFlowController;
}

class AudioManager;
class IAdManager;
class LootManager;
class LootTypeComponent;
class UIManager;

// The power-up offers. Touching a pickup opens its kind's offer with the joystick released; the
// offer is closed (the pickup goes back to its cooldown) or paid for with an advert, whose end
// closes it. Each offer's buttons carry a LootTypeComponent naming its kind, so with both offers
// open each button answers only its own.
class UILootManager : public engine::Component {
public:
    // Raised when an offer is closed without watching, with its kind, after its panel is hidden.
    // Pickup spawning hides the pickup and starts its cooldown again. Raised last in the click: a
    // handler may show or hide panels, switch objects, start routines and save.
    engine::Event<LootType> OnLootUIRejected{"UILootManager", "OnLootUIRejected"};

    // Button handlers: a click, then the advert for the button's power-up (the offer stays open
    // under it); the offer hidden, a click, then OnLootUIRejected.
    void ClickOnWatchAD(LootTypeComponent* lootTypeComponent);
    void ClickOnClose(LootTypeComponent* lootTypeComponent);

    // The miner touched a pickup: its offer, the pickup sound, the joystick released.
    void LootManager_OnEnteredLoot(LootType lt);
    // The advert for `lt` was watched: its offer closes.
    void AdManager_OnLootAdFinish(LootType lt);

    static void Describe(engine::scene::FieldsOf<UILootManager>& f);
    // The tags it writes and the panels it shows are in the scene's tables.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LootManager* lootManager = nullptr;                                                  // received
    Tessel::uiFlowController::controller::UIFlowController* uIFlowController = nullptr;  // received
    IAdManager* adManager = nullptr;                                                     // received
    UIManager* uIManager = nullptr;                                                      // received
    AudioManager* audioManager = nullptr;                                                // received
};
