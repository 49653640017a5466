#pragma once

#include "engine/di/Installer.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::ui {
class Joystick;
}

class AdManager_Fake;
class AdSettingsSO;
class AnalyticsManager;
class AudioManager;
class HapticsManager;
class BackpackManager;
class EconomyManager;
class ExchangeManager;
class UpgradeManager;
class BackpackDSSO;
class BackpackSettingsSO;
class BridgesDSSO;
class BridgesManager;
class EconomyDSSO;
class JewelersManager;
class JewelryBaseSettingsSO;
class LootManager;
class LootSpawnDS;
class LootSpawnSettingsSO;
class PickaxeDSSO;
class PlayerLevelManager;
class Pool;
class PlayerAnimationManager;
class SaveLoadManager;
class SettingsSO;
class StoneDSSOsHolderSO;
class TimeScaleManager;
class UIGameplayManager;
class UILootManager;
class UIManager;
class UISettingsManager;
class UpgradesSO;

// Registers the scene's managers and shared records in the scene scope, one given instance per
// field, each the single instance of its type.
class ManagersMonoInstaller : public engine::di::Installer {
public:
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<ManagersMonoInstaller>& f);

private:
    Pool* pool = nullptr;
    EconomyManager* economyManager = nullptr;
    EconomyDSSO* economyDSSO = nullptr;
    ExchangeManager* exchangeManager = nullptr;
    BackpackManager* backpackManager = nullptr;
    BackpackDSSO* backpackDSSO = nullptr;
    BackpackSettingsSO* backpackSettingsSO = nullptr;
    StoneDSSOsHolderSO* stoneDSSOsHolderSO = nullptr;
    PlayerLevelManager* playerLevelManager = nullptr;
    JewelersManager* jewelersManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    UpgradesSO* upgradesSO = nullptr;
    BridgesDSSO* bridgesDSSO = nullptr;
    BridgesManager* bridgesManager = nullptr;
    LootSpawnDS* lootSpawnDS = nullptr;
    LootSpawnSettingsSO* lootSpawnSettingsSO = nullptr;
    AdSettingsSO* adSettingsSO = nullptr;
    AdManager_Fake* adManager_Fake = nullptr;  // registered only as the scene's IAdManager
    PickaxeDSSO* pickaxeDSSO = nullptr;
    LootManager* lootManager = nullptr;
    UILootManager* uILootManager = nullptr;
    TimeScaleManager* timeScaleManager = nullptr;
    UIManager* uIManager = nullptr;
    engine::ui::Joystick* joystick = nullptr;
    SettingsSO* settingsSO = nullptr;
    UISettingsManager* uISettingsManager = nullptr;
    AudioManager* audioManager = nullptr;
    HapticsManager* hapticsManager = nullptr;
    UIGameplayManager* uIGameplayManager = nullptr;
    SaveLoadManager* saveLoadManager = nullptr;
    JewelryBaseSettingsSO* jewelryBaseSettingsSO = nullptr;
    AnalyticsManager* analyticsManager = nullptr;
    PlayerAnimationManager* playerAnimationManager = nullptr;
};
