/*
 * Binds the player's level and experience to the scene fields Level and XP.
 */
#include "game/frame/state/PlayerLevelDSSO.h"

#include "engine/scene/Fields.h"

void PlayerLevelDSSO::Describe(engine::scene::FieldsOf<PlayerLevelDSSO>& f) {
    f.Field("Level", &PlayerLevelDSSO::level_).Field("XP", &PlayerLevelDSSO::xp_);
}
