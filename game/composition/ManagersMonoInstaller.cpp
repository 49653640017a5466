#include "game/composition/ManagersMonoInstaller.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Joystick.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/TimeScaleManager.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/state/BridgesDSSO.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/frame/state/PickaxeDSSO.h"
#include "game/frame/state/SettingsSO.h"
#include "game/frame/tuning/AdSettingsSO.h"
#include "game/frame/tuning/BackpackSettingsSO.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/frame/tuning/LootSpawnSettingsSO.h"
#include "game/frame/tuning/StoneDSSOsHolderSO.h"
#include "game/frame/tuning/UpgradesSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/powerups/LootManager.h"
#include "game/powerups/LootSpawnDS.h"
#include "game/powerups/UILootManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExchangeManager.h"
#include "game/trade/JewelersManager.h"
#include "game/ui/UIGameplayManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingsManager.h"

void ManagersMonoInstaller::Describe(engine::scene::FieldsOf<ManagersMonoInstaller>& f) {
    using M = ManagersMonoInstaller;
    f.Field("pool", &M::pool)
        .Field("economyManager", &M::economyManager)
        .Field("economyDSSO", &M::economyDSSO)
        .Field("exchangeManager", &M::exchangeManager)
        .Field("backpackManager", &M::backpackManager)
        .Field("backpackDSSO", &M::backpackDSSO)
        .Field("backpackSettingsSO", &M::backpackSettingsSO)
        .Field("stoneDSSOsHolderSO", &M::stoneDSSOsHolderSO)
        .Field("playerLevelManager", &M::playerLevelManager)
        .Field("jewelersManager", &M::jewelersManager)
        .Field("upgradeManager", &M::upgradeManager)
        .Field("upgradesSO", &M::upgradesSO)
        .Field("bridgesDSSO", &M::bridgesDSSO)
        .Field("bridgesManager", &M::bridgesManager)
        .Field("lootSpawnDS", &M::lootSpawnDS)
        .Field("lootSpawnSettingsSO", &M::lootSpawnSettingsSO)
        .Field("adSettingsSO", &M::adSettingsSO)
        .Field("adManager_Fake", &M::adManager_Fake)
        .Field("pickaxeDSSO", &M::pickaxeDSSO)
        .Field("lootManager", &M::lootManager)
        .Field("uILootManager", &M::uILootManager)
        .Field("timeScaleManager", &M::timeScaleManager)
        .Field("uIManager", &M::uIManager)
        .Field("joystick", &M::joystick)
        .Field("settingsSO", &M::settingsSO)
        .Field("uISettingsManager", &M::uISettingsManager)
        .Field("audioManager", &M::audioManager)
        .Field("hapticsManager", &M::hapticsManager)
        .Field("uIGameplayManager", &M::uIGameplayManager)
        .Field("saveLoadManager", &M::saveLoadManager)
        .Field("jewelryBaseSettingsSO", &M::jewelryBaseSettingsSO)
        .Field("analyticsManager", &M::analyticsManager)
        .Field("playerAnimationManager", &M::playerAnimationManager);
}

void ManagersMonoInstaller::InstallBindings(engine::di::Scope& container) {
    // Registration order follows the installer's table; every empty field is reported at once.
    GivenBindings(container)
        .Given("pool", pool)
        .Given("economyManager", economyManager)
        .Given("economyDSSO", economyDSSO)
        .Given("exchangeManager", exchangeManager)
        .Given("backpackManager", backpackManager)
        .Given("backpackDSSO", backpackDSSO)
        .Given("backpackSettingsSO", backpackSettingsSO)
        .Given("stoneDSSOsHolderSO", stoneDSSOsHolderSO)
        .Given("playerLevelManager", playerLevelManager)
        .Given("jewelersManager", jewelersManager)
        .Given("upgradeManager", upgradeManager)
        .Given("upgradesSO", upgradesSO)
        .Given("bridgesDSSO", bridgesDSSO)
        .Given("bridgesManager", bridgesManager)
        .Given("lootSpawnDS", lootSpawnDS)
        .Given("lootSpawnSettingsSO", lootSpawnSettingsSO)
        .Given("adSettingsSO", adSettingsSO)
        .Given<IAdManager>("adManager_Fake", adManager_Fake)
        .Given("pickaxeDSSO", pickaxeDSSO)
        .Given("lootManager", lootManager)
        .Given("uILootManager", uILootManager)
        .Given("timeScaleManager", timeScaleManager)
        .Given("uIManager", uIManager)
        .Given("joystick", joystick)
        .Given("settingsSO", settingsSO)
        .Given("uISettingsManager", uISettingsManager)
        .Given("audioManager", audioManager)
        .Given("hapticsManager", hapticsManager)
        .Given("uIGameplayManager", uIGameplayManager)
        .Given("saveLoadManager", saveLoadManager)
        .Given("jewelryBaseSettingsSO", jewelryBaseSettingsSO)
        .Given("analyticsManager", analyticsManager)
        .Given("playerAnimationManager", playerAnimationManager)
        .Done();
}
