#include "game/player/PlayerTypes.h"

#include "engine/scene/Registry.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/player/PlayerMonoInstaller.h"
#include "game/player/PlayerPickaxeHoldPosManager.h"
#include "game/player/charactercontroller/config/TransformImpCollection.h"

void RegisterPlayerTypes(engine::scene::Registry& r) {
    using namespace Tessel::tsCharacterController;
    r.Component<config::TransformImpCollection>("TransformImpCollection");
    r.Component<PlayerAnimationManager>("PlayerAnimationManager");
    r.Component<PlayerPickaxeHoldPosManager>("PlayerPickaxeHoldPosManager");
    r.Component<PlayerMonoInstaller>("PlayerMonoInstaller");
}
