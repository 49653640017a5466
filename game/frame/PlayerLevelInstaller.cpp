/*
 * Registers the player's level state and the level tuning, both named in the scene data, with the
 * dependency container.
 */
#include "game/frame/PlayerLevelInstaller.h"

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/StateRecords.h"
#include "game/frame/TuningRecords.h"

void PlayerLevelInstaller::Describe(engine::scene::FieldsOf<PlayerLevelInstaller>& f) {
    f.Field("playerLevelDSSO", &PlayerLevelInstaller::playerLevelDSSO)
        .Field("playerLevelSettingsSO", &PlayerLevelInstaller::playerLevelSettingsSO);
}

void PlayerLevelInstaller::InstallBindings(engine::di::Scope& container) {
    // BindGiven throws on a null pointer, so if both fields are empty this one is reported and the
    // second is not reached.
    BindGiven(container, "playerLevelDSSO", playerLevelDSSO);
    BindGiven(container, "playerLevelSettingsSO", playerLevelSettingsSO);
}
