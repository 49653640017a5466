/*
 * Fills a registry that ties the type names used in scene data to C++ types, and keeps one shared,
 * read-only copy of it. Engine types, the game's records and a few components are entered
 * directly; the remaining types come from one registration function per area of the game, all
 * writing into the same registry. The shared copy is built by running that whole sequence on its
 * first use.
 */
#include "game/composition/GameTypes.h"

#include "engine/platform/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "game/analytics/AnalyticsTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/backpack/BackpackTypes.h"
#include "game/composition/ManagersMonoInstaller.h"
#include "game/composition/PlayerLevelInstaller.h"
#include "game/composition/ProjectContextInstaller.h"
#include "game/frame/ApplicationSetup.h"
#include "game/frame/TimeScaleManager.h"
#include "game/frame/markers/LootTypeComponent.h"
#include "game/frame/markers/PoolObjectTagComponent.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/frame/markers/StoneDSSOHolder.h"
#include "game/frame/markers/UpgradeTypeComponent.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/state/BridgesDSSO.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/frame/state/PickaxeDSSO.h"
#include "game/frame/state/PlayerLevelDSSO.h"
#include "game/frame/state/SettingsSO.h"
#include "game/frame/tuning/AdSettingsSO.h"
#include "game/frame/tuning/BackpackSettingsSO.h"
#include "game/frame/tuning/CommonSettingsSO.h"
#include "game/frame/tuning/IslandsSO.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/frame/tuning/LootSpawnSettingsSO.h"
#include "game/frame/tuning/MineBaseSettingsSO.h"
#include "game/frame/tuning/PlayerLevelSettingsSO.h"
#include "game/frame/tuning/PoolObjectsSO.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/frame/tuning/StoneDSSOsHolderSO.h"
#include "game/frame/tuning/UpgradesSO.h"
#include "game/mining/MiningTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/powerups/PowerupTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/trade/TradeTypes.h"
#include "game/ui/GameUITypes.h"
#include "game/ui/elements/config/UIElementTypes.h"
#include "game/ui/flow/config/UIFlowTypes.h"
#include "game/util/UtilTypes.h"

// Adds to whatever registry the caller passes, so a caller can also fill one of its own, apart
// from the shared one. A new record needs its header included above and a line here.
void RegisterGameTypes(engine::scene::Registry& r) {
    // Engine components and records.
    engine::RegisterEngineTypes(r);

    // Tuning records.
    r.Record<CommonSettingsSO>("CommonSettingsSO");
    // The string is the name by which scene data refers to the type, and it is separate from the
    // C++ name: renaming the class alone leaves existing data valid, while changing the string
    // also means changing the data that uses it.
    r.Record<BackpackSettingsSO>("BackpackSettingsSO");
    r.Record<JewelryBaseSettingsSO>("JewelryBaseSettingsSO");
    r.Record<IslandsSO>("IslandsSO");
    r.Record<LootSpawnSettingsSO>("LootSpawnSettingsSO");
    r.Record<AdSettingsSO>("AdSettingsSO");
    r.Record<MineBaseSettingsSO>("MineBaseSettingsSO");
    r.Record<PlayerLevelSettingsSO>("PlayerLevelSettingsSO");
    r.Record<PoolObjectsSO>("PoolObjectsSO");
    r.Record<StoneDSSO>("StoneDSSO");
    // Easily confused with two neighbours: StoneDSSO is the record entered just above, and
    // StoneDSSOHolder is a component entered among the kind markers.
    r.Record<StoneDSSOsHolderSO>("StoneDSSOsHolderSO");
    r.Record<UpgradesSO>("UpgradesSO");

    // State records.
    r.Record<BackpackDSSO>("BackpackDSSO");
    r.Record<EconomyDSSO>("EconomyDSSO");
    r.Record<BridgesDSSO>("BridgesDSSO");
    r.Record<ExpandDSSO>("ExpandDSSO");
    r.Record<PickaxeDSSO>("PickaxeDSSO");
    r.Record<PlayerLevelDSSO>("PlayerLevelDSSO");
    r.Record<SettingsSO>("SettingsSO");

    // Kind markers.
    r.Component<LootTypeComponent>("LootTypeComponent");
    r.Component<UpgradeTypeComponent>("UpgradeTypeComponent");
    r.Component<SettingsToggleTypeComponent>("SettingsToggleTypeComponent");
    r.Component<PoolObjectTagComponent>("PoolObjectTagComponent");
    // Entered with Component, unlike the similarly named records above, because it is attached to
    // scene objects rather than held as shared data.
    r.Component<StoneDSSOHolder>("StoneDSSOHolder");

    // The composition root's installers, and the frame.
    r.Component<ProjectContextInstaller>("ProjectContextInstaller");
    r.Component<ManagersMonoInstaller>("ManagersMonoInstaller");
    r.Component<PlayerLevelInstaller>("PlayerLevelInstaller");
    r.Component<ApplicationSetup>("ApplicationSetup");
    r.Component<TimeScaleManager>("TimeScaleManager");

    RegisterPlayerTypes(r);
    // Covers the object pool and the magnet's collection as well as the backpack, which is why
    // those types have no lines of their own here.
    RegisterBackpackTypes(r);
    RegisterMiningTypes(r);
    RegisterProgressionTypes(r);
    RegisterTradeTypes(r);
    RegisterPowerupTypes(r);
    RegisterGameUITypes(r);
    RegisterPersistenceTypes(r);
    RegisterAudioTypes(r);
    RegisterAnalyticsTypes(r);

    RegisterUtilTypes(r);

    // The two UI libraries.
    Tessel::uiFlowController::config::RegisterUIFlowTypes(r);
    Tessel::uielementcontroller::config::RegisterUIElementTypes(r);
}

const engine::scene::Registry& GameRegistry() {
    // The lambda is called on the spot, so the registry is complete before it becomes const. A
    // function-local static is initialised once, on the first call, even when several threads
    // arrive together; if registration throws, nothing is kept and the next call tries again.
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        RegisterGameTypes(r);
        return r;
    }();
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // hold on to it.
    return registry;
}
