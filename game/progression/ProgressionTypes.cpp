/*
 * Adds four component types to the scene registry, each under a string that repeats its class
 * name; the string is separate text, so renaming a class does not change it.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/scene/Registry.h"
#include "game/progression/GameFigures.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/PlayerMagnetUpgradeManager.h"
#include "game/progression/UpgradeManager.h"

void RegisterProgressionTypes(engine::scene::Registry& r) {
    r.Component<PlayerLevelManager>("PlayerLevelManager");
    r.Component<UpgradeManager>("UpgradeManager");
    r.Component<PlayerMagnetUpgradeManager>("PlayerMagnetUpgradeManager");
    r.Component<GameFigures>("GameFigures");
}
