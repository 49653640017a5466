/*
 * Makes the mining components known to the scene registry, each under a name that matches its
 * class.
 */
#include "game/mining/MiningTypes.h"

#include "engine/scene/Registry.h"
#include "game/mining/MineCollisionDetector.h"
#include "game/mining/MineCollisionMediator.h"
#include "game/mining/MineHitAreaCollisionDetector.h"
#include "game/mining/MineHitColliderManager.h"
#include "game/mining/MineLevelReqShowManager.h"
#include "game/mining/MineManager.h"
#include "game/mining/MineMonoInstaller.h"
#include "game/mining/MineParticleManager.h"
#include "game/mining/MineStoneLootSpawner.h"
#include "game/mining/MinesManager.h"

void RegisterMiningTypes(engine::scene::Registry& r) {
    // The names are plain string literals, so renaming a class does not change the name it is
    // registered under. A new mining component needs its own line here as well as its include
    // above.
    r.Component<MineManager>("MineManager");
    r.Component<MineCollisionDetector>("MineCollisionDetector");
    r.Component<MineCollisionMediator>("MineCollisionMediator");
    r.Component<MineParticleManager>("MineParticleManager");
    r.Component<MineStoneLootSpawner>("MineStoneLootSpawner");
    r.Component<MineMonoInstaller>("MineMonoInstaller");
    r.Component<MineHitColliderManager>("MineHitColliderManager");
    r.Component<MineHitAreaCollisionDetector>("MineHitAreaCollisionDetector");
    r.Component<MineLevelReqShowManager>("MineLevelReqShowManager");
    r.Component<MinesManager>("MinesManager");
}
