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

// The scene's managers and shared records, one line each in the order they are registered: the
// type and the installer's field, which is also its key in the scene data; an AS line names the
// type it is registered as instead (the ad manager only as the scene's IAdManager). The fields,
// their description and their bindings are all made from this list.
#define GEM_SCENE_MANAGERS(X, AS)                   \
    X(Pool, pool)                                   \
    X(EconomyManager, economyManager)               \
    X(EconomyDSSO, economyDSSO)                     \
    X(ExchangeManager, exchangeManager)             \
    X(BackpackManager, backpackManager)             \
    X(BackpackDSSO, backpackDSSO)                   \
    X(BackpackSettingsSO, backpackSettingsSO)       \
    X(StoneDSSOsHolderSO, stoneDSSOsHolderSO)       \
    X(PlayerLevelManager, playerLevelManager)       \
    X(JewelersManager, jewelersManager)             \
    X(UpgradeManager, upgradeManager)               \
    X(UpgradesSO, upgradesSO)                       \
    X(BridgesDSSO, bridgesDSSO)                     \
    X(BridgesManager, bridgesManager)               \
    X(LootSpawnDS, lootSpawnDS)                     \
    X(LootSpawnSettingsSO, lootSpawnSettingsSO)     \
    X(AdSettingsSO, adSettingsSO)                   \
    AS(AdManager_Fake, adManager_Fake, IAdManager)  \
    X(PickaxeDSSO, pickaxeDSSO)                     \
    X(LootManager, lootManager)                     \
    X(UILootManager, uILootManager)                 \
    X(TimeScaleManager, timeScaleManager)           \
    X(UIManager, uIManager)                         \
    X(engine::ui::Joystick, joystick)               \
    X(SettingsSO, settingsSO)                       \
    X(UISettingsManager, uISettingsManager)         \
    X(AudioManager, audioManager)                   \
    X(HapticsManager, hapticsManager)               \
    X(UIGameplayManager, uIGameplayManager)         \
    X(SaveLoadManager, saveLoadManager)             \
    X(JewelryBaseSettingsSO, jewelryBaseSettingsSO) \
    X(AnalyticsManager, analyticsManager)           \
    X(PlayerAnimationManager, playerAnimationManager)

// Registers the scene's managers and shared records in the scene scope, one given instance per
// field, each the single instance of its type.
class ManagersMonoInstaller : public engine::di::Installer {
public:
    // Reads the fields as they are at the time of the call; a field changed afterwards does not
    // alter what was passed to the container.
    void InstallBindings(engine::di::Scope& container) override;
    static void Describe(engine::scene::FieldsOf<ManagersMonoInstaller>& f);

private:
#define GEM_SCENE_MANAGER_FIELD(Type, field) Type* field = nullptr;
#define GEM_SCENE_MANAGER_FIELD_AS(Type, field, As) GEM_SCENE_MANAGER_FIELD(Type, field)
    GEM_SCENE_MANAGERS(GEM_SCENE_MANAGER_FIELD, GEM_SCENE_MANAGER_FIELD_AS)
#undef GEM_SCENE_MANAGER_FIELD_AS
#undef GEM_SCENE_MANAGER_FIELD
};
