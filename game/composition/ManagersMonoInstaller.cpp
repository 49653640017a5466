/*
 * Expands the single manager list from the header twice: once to describe each field to the scene
 * loader, and once to bind each field's object in the scene's container. The fields must hold
 * their objects before the bindings are installed, since the pointers are read at that point.
 */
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
// The # operator turns the field's name into its key, so X(Pool, pool) becomes f.Field("pool",
// &ManagersMonoInstaller::pool). Renaming a field in the list therefore renames its key in the
// scene data.
#define GEM_DESCRIBE(Type, field) f.Field(#field, &ManagersMonoInstaller::field);
// The type a field is registered as has no bearing on its description, so As is dropped here.
#define GEM_DESCRIBE_AS(Type, field, As) GEM_DESCRIBE(Type, field)
    GEM_SCENE_MANAGERS(GEM_DESCRIBE, GEM_DESCRIBE_AS)
#undef GEM_DESCRIBE_AS
#undef GEM_DESCRIBE
}

void ManagersMonoInstaller::InstallBindings(engine::di::Scope& container) {
    // Registration follows the list; every empty field is reported at once.
    GivenBindings given(container);
#define GEM_BIND(Type, field) given.Given<Type>(#field, field);
// The ad manager's line becomes given.Given<IAdManager>("adManager_Fake", adManager_Fake): the key
// still follows the field, and only the bound type differs.
#define GEM_BIND_AS(Type, field, As) given.Given<As>(#field, field);
    GEM_SCENE_MANAGERS(GEM_BIND, GEM_BIND_AS)
#undef GEM_BIND_AS
#undef GEM_BIND
    given.Done();
}
