/*
 * Binds the experience table's scene keys to its members and checks the loaded values, reporting a
 * table that is too short and each out-of-range entry under its own path.
 */
#include "game/frame/tuning/PlayerLevelSettingsSO.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/tuning/SceneBounds.h"

void PlayerLevelSettingsSO::Describe(engine::scene::FieldsOf<PlayerLevelSettingsSO>& f) {
    f.Field("BaseLevel", &PlayerLevelSettingsSO::baseLevel_)
        .Field("BaseXP", &PlayerLevelSettingsSO::baseXP_)
        .Field("XpLevel", &PlayerLevelSettingsSO::xpLevel_);
}

void PlayerLevelSettingsSO::CheckSceneData(engine::scene::DataCheck& check) const {
    if (xpLevel_.size() < 2) {
        check.Error("XpLevel", "needs at least 2 entries (levels start at 1; element 0 is unused)");
    }
    // Leaving a level subtracts its requirement from the experience: a negative one adds instead.
    for (std::size_t i = 0; i < xpLevel_.size(); ++i) {
        // Element 0 is held to the same range although it is no requirement; a table of three
        // entries is checked from XpLevel[0] to XpLevel[2].
        InRange(check, "XpLevel[" + std::to_string(i) + "]", xpLevel_[i], 0,
                scene_bounds::MAX_XP_REQUIREMENT, "experience");
    }
}
