#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace Tessel::uiFlowController::controller {
class UIFlowController;
}
namespace Tessel::uielementcontroller::controller {
class UIElementController;
}

class AudioManager;
class HapticsManager;
class BackpackSettingsSO;
class UIManager;
class UpgradeManager;
class UpgradeTypeComponent;

// The upgrade shop panel. It opens each time the miner walks into the shop, with the price of the
// next step and the current level of each ladder, and the joystick released; a buy button buys
// the next step of its ladder when the coins cover it; the close button hides it. The prices,
// levels and coins are the upgrade manager's: this only presents them, by tag.
class UIUpgradeManager : public engine::Component {
public:
    // The tags it writes.
    static constexpr std::string_view MAGNET_COST = "MagnetCost";
    static constexpr std::string_view MAGNET_LEVEL = "MagnetLevel";
    static constexpr std::string_view BACKPACK_COST = "BackpackCost";
    static constexpr std::string_view BACKPACK_LEVEL = "BackpackLevel";
    // What the next step gives: `magnetGives` ("bigger magnet"), and the backpack's extra room
    // from its tuning ("+10 space"); empty at the top of the ladder.
    static constexpr std::string_view MAGNET_GIVES = "MagnetGives";
    static constexpr std::string_view BACKPACK_GIVES = "BackpackGives";

    // Button handlers: a click, then the purchase and its sound if it can be paid; the panel
    // hidden, then a click.
    void ClickOnUpgradeButton(UpgradeTypeComponent* upgradeTypeComponent);
    void ClickOnCloseButton();

    // The miner walked into the shop: both ladders' labels, then the panel.
    void UpgradeManager_OnPlayerEnteredUpgradeShop();

    static void Describe(engine::scene::FieldsOf<UIUpgradeManager>& f);
    // The tags it writes and the panels it shows are in the scene's tables.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OpenShop();
    // "MAX" and "Max Level Reached" at the top of the ladder, else its price and "Level N"; and
    // what the next step gives.
    void RefreshLabels(UpgradeType upgradeType);

    UpgradeManager* upgradeManager = nullptr;
    Tessel::uiFlowController::controller::UIFlowController* uIFlowController = nullptr;
    Tessel::uielementcontroller::controller::UIElementController* uIElementController = nullptr;
    UIManager* uIManager = nullptr;
    AudioManager* audioManager = nullptr;
    HapticsManager* hapticsManager = nullptr;
    BackpackSettingsSO* backpackSettingsSO = nullptr;  // received
    std::string magnetGives = "bigger magnet";

    // The two tags of the ladder being written, and the ladder of the last button pressed.
    std::string_view costName;
    std::string_view levelName;
    UpgradeType ut = UpgradeType::MagnetRadius;
};
