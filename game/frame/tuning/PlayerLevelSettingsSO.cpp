/*
 * Binds the starting level, the starting experience and the experience table, and reports an error
 * for a table too short to hold one level.
 */
#include "game/frame/tuning/PlayerLevelSettingsSO.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void PlayerLevelSettingsSO::Describe(engine::scene::FieldsOf<PlayerLevelSettingsSO>& f) {
    f.Field("BaseLevel", &PlayerLevelSettingsSO::baseLevel_)
        .Field("BaseXP", &PlayerLevelSettingsSO::baseXP_)
        .Field("XpLevel", &PlayerLevelSettingsSO::xpLevel_);
}

void PlayerLevelSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // Two entries give a highest level of 2 - 1 = 1, which is also the lowest.
    if (xpLevel_.size() < 2) {
        check.Error("XpLevel", "needs at least 2 entries (levels start at 1; element 0 is unused)");
    }
}
