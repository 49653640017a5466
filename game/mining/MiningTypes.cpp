#include "game/mining/MiningTypes.h"

#include "engine/scene/Registry.h"
#include "game/mining/MineCollisionDetector.h"
#include "game/mining/MineCollisionMediator.h"
#include "game/mining/MineManager.h"
#include "game/mining/MineMonoInstaller.h"
#include "game/mining/MineParticleManager.h"
#include "game/mining/MineStoneLootSpawner.h"

void RegisterMiningTypes(engine::scene::Registry& r) {
    r.Component<MineManager>("MineManager");
    r.Component<MineCollisionDetector>("MineCollisionDetector");
    r.Component<MineCollisionMediator>("MineCollisionMediator");
    r.Component<MineParticleManager>("MineParticleManager");
    r.Component<MineStoneLootSpawner>("MineStoneLootSpawner");
    r.Component<MineMonoInstaller>("MineMonoInstaller");
}
