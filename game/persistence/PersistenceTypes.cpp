/*
 * Registers SaveLoadManager with the scene registry under the name "SaveLoadManager".
 */
#include "game/persistence/PersistenceTypes.h"

#include "engine/scene/Registry.h"
#include "game/persistence/SaveLoadManager.h"

void RegisterPersistenceTypes(engine::scene::Registry& r) {
    r.Component<SaveLoadManager>("SaveLoadManager");
}
