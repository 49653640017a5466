/*
 * Describes two record fields to the scene loader and then binds each with its own BindGiven call,
 * state before tuning, unlike the managers installer, which gathers its fields in one chain.
 */
#include "game/composition/PlayerLevelInstaller.h"

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/state/PlayerLevelDSSO.h"
#include "game/frame/tuning/PlayerLevelSettingsSO.h"

void PlayerLevelInstaller::Describe(engine::scene::FieldsOf<PlayerLevelInstaller>& f) {
    f.Field("playerLevelDSSO", &PlayerLevelInstaller::playerLevelDSSO)
        .Field("playerLevelSettingsSO", &PlayerLevelInstaller::playerLevelSettingsSO);
}

void PlayerLevelInstaller::InstallBindings(engine::di::Scope& container) {
    BindGiven(container, "playerLevelDSSO", playerLevelDSSO);
    BindGiven(container, "playerLevelSettingsSO", playerLevelSettingsSO);
}
