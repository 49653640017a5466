/*
 * Registers the backpack's five component types with the scene registry under the names given
 * here. Only Pool sets a start order; the other four leave theirs as the registry gives it.
 */
#include "game/backpack/BackpackTypes.h"

#include "engine/scene/Registry.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/BackpackRockManager.h"
#include "game/backpack/PlayerMagnetCollisionDetector.h"
#include "game/backpack/PlayerStoneCollectingManager.h"
#include "game/backpack/Pool.h"

void RegisterBackpackTypes(engine::scene::Registry& r) {
    // The pool fills its queues before any other start step takes from them.
    r.Component<Pool>("Pool").startOrder = -100;
    r.Component<BackpackManager>("BackpackManager");
    r.Component<BackpackRockManager>("BackpackRockManager");
    r.Component<PlayerStoneCollectingManager>("PlayerStoneCollectingManager");
    r.Component<PlayerMagnetCollisionDetector>("PlayerMagnetCollisionDetector");
}
