/*
 * Fills a rock's own scope with the parts named in its scene data, so that the rock's components
 * receive their own burst, stones and tuning.
 */
#include "game/mining/MineMonoInstaller.h"

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/tuning/MineBaseSettingsSO.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/mining/MineCollisionMediator.h"
#include "game/mining/MineHitAreaCollisionDetector.h"
#include "game/mining/MineManager.h"
#include "game/mining/MineParticleManager.h"
#include "game/mining/MineStoneLootSpawner.h"

void MineMonoInstaller::Describe(engine::scene::FieldsOf<MineMonoInstaller>& f) {
    using M = MineMonoInstaller;
    f.Field("mineCollisionMediator", &M::mineCollisionMediator)
        .Field("mineManager", &M::mineManager)
        .Field("mineParticleManager", &M::mineParticleManager)
        .Field("mineStoneLootSpawner", &M::mineStoneLootSpawner)
        .Field("stoneSO", &M::stoneSO)
        .Field("mineBaseSettingsSO", &M::mineBaseSettingsSO);
}

void MineMonoInstaller::InstallBindings(engine::di::Scope& container) {
    // Neither MineManager::Initialize nor MineStoneLootSpawner::Initialize reads what the other
    // sets, so the two may be initialised in either order. Both do read received tuning, so that
    // has to be in place first.
    GivenBindings(container)
        .Given("mineCollisionMediator", mineCollisionMediator)
        .GivenInitializable("mineManager", mineManager)
        .Given("mineParticleManager", mineParticleManager)
        .Given("stoneSO", stoneSO)
        .Given("mineBaseSettingsSO", mineBaseSettingsSO)
        .GivenInitializable("mineStoneLootSpawner", mineStoneLootSpawner)
        .Done();
    // The detector has no field in Describe, so it is looked up in the tree instead of being
    // given.
    container.BindFromTree<MineHitAreaCollisionDetector>();
}
