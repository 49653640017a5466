/*
 * Fills a scene type registry with the engine, game and UI types under the names written here, and
 * offers the result as one shared object. RegisterGameTypes adds some types itself through Record
 * and Component, and passes the same registry on to the registration functions of other areas for
 * the rest. GameRegistry runs it on first use and afterwards hands out that one read-only
 * registry, so a new type has to be added in RegisterGameTypes, or in a function it calls, to be
 * found there.
 */
#include "game/frame/GameTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UITypes.h"
#include "game/audio/AudioTypes.h"
#include "game/frame/ApplicationSetup.h"
#include "game/frame/CommonSettingsSO.h"
#include "game/frame/KindMarkers.h"
#include "game/frame/ManagersMonoInstaller.h"
#include "game/frame/PlayerLevelInstaller.h"
#include "game/frame/PoolObjectsSO.h"
#include "game/frame/ProjectContextInstaller.h"
#include "game/frame/StateRecords.h"
#include "game/frame/StoneDSSO.h"
#include "game/frame/TimeScaleManager.h"
#include "game/frame/TuningRecords.h"
#include "game/frame/UpgradesSO.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/ui/GameUITypes.h"
#include "game/ui/elements/config/UIElementTypes.h"
#include "game/ui/flow/config/UIFlowTypes.h"
#include "game/util/ObjectFollower.h"

void RegisterGameTypes(engine::scene::Registry& r) {
    // Engine components.
    engine::RegisterRenderTypes(r);
    engine::RegisterPhysicsTypes(r);
    // The string is written by hand beside the C++ type, here and in the calls below, so renaming
    // a class leaves its registered name as it was until the string is changed too.
    r.Component<engine::Animator>("Animator");
    r.Record<engine::AnimationClip>("AnimationClip");
    engine::ui::RegisterUITypes(r);

    // Tuning records.
    r.Record<CommonSettingsSO>("CommonSettingsSO");
    r.Record<BackpackSettingsSO>("BackpackSettingsSO");
    r.Record<JewelryBaseSettingsSO>("JewelryBaseSettingsSO");
    r.Record<LootSpawnSettingsSO>("LootSpawnSettingsSO");
    r.Record<AdSettingsSO>("AdSettingsSO");
    r.Record<MineBaseSettingsSO>("MineBaseSettingsSO");
    r.Record<PlayerLevelSettingsSO>("PlayerLevelSettingsSO");
    r.Record<PoolObjectsSO>("PoolObjectsSO");
    r.Record<StoneDSSO>("StoneDSSO");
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
    r.Component<StoneDSSOHolder>("StoneDSSOHolder");

    // Frame.
    r.Component<ProjectContextInstaller>("ProjectContextInstaller");
    r.Component<ManagersMonoInstaller>("ManagersMonoInstaller");
    r.Component<PlayerLevelInstaller>("PlayerLevelInstaller");
    r.Component<ApplicationSetup>("ApplicationSetup");
    r.Component<TimeScaleManager>("TimeScaleManager");

    RegisterPlayerTypes(r);
    RegisterGameUITypes(r);
    RegisterPersistenceTypes(r);
    RegisterAudioTypes(r);

    // Ambient motion.
    r.Component<ObjectFollower>("ObjectFollower");

    // The two UI libraries.
    Tessel::uiFlowController::config::RegisterUIFlowTypes(r);
    Tessel::uielementcontroller::config::RegisterUIElementTypes(r);
}

const engine::scene::Registry& GameRegistry() {
    // A function-local static is initialised on the first call, and C++ runs this once even if
    // several threads arrive together; if the lambda throws, the next call tries again.
    static const engine::scene::Registry registry = [] {
        engine::scene::Registry r;
        RegisterGameTypes(r);
        // The registry is filled as a mutable local and becomes const once returned, so users of
        // GameRegistry can't register further types.
        return r;
    }();
    return registry;
}
