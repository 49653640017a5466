#include "game/mining/MineMonoInstaller.h"

#include <string>
#include <vector>

#include "engine/di/CompositionError.h"
#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/tuning/MineBaseSettingsSO.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/mining/MineCollisionMediator.h"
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
    std::vector<std::string> problems;
    auto bind = [&](auto&& registration) {
        try {
            registration();
        } catch (const engine::di::CompositionError& e) {
            problems.insert(problems.end(), e.problems().begin(), e.problems().end());
        }
    };
    bind([&] { BindGiven(container, "mineCollisionMediator", mineCollisionMediator); });
    bind([&] { BindGivenInitializable(container, "mineManager", mineManager); });
    bind([&] { BindGiven(container, "mineParticleManager", mineParticleManager); });
    bind([&] { BindGiven(container, "stoneSO", stoneSO); });
    bind([&] { BindGiven(container, "mineBaseSettingsSO", mineBaseSettingsSO); });
    bind([&] { BindGivenInitializable(container, "mineStoneLootSpawner", mineStoneLootSpawner); });
    if (!problems.empty()) {
        throw engine::di::CompositionError(std::move(problems));
    }
}
