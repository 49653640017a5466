#include "game/progression/ProgressionTypes.h"

#include "engine/scene/Registry.h"
#include "game/progression/PlayerLevelManager.h"

void RegisterProgressionTypes(engine::scene::Registry& r) {
    r.Component<PlayerLevelManager>("PlayerLevelManager");
}
