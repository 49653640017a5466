/*
 * Enters the miner's components and the character controller library's scene types in the
 * registry, each under its class name without the namespace. The names are plain strings, so
 * renaming a class does not change the name it is registered under. Only MinerResume sets a
 * startOrder; the other types keep what the registry gives them.
 */
#include "game/player/PlayerTypes.h"

#include "engine/scene/Registry.h"
#include "game/player/InputGetter.h"
#include "game/player/JoystickMover.h"
#include "game/player/MinerResume.h"
#include "game/player/MinerStateReporter.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimaitonEventReciever.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/player/PlayerCollisionDetector.h"
#include "game/player/PlayerCollisionDetectorSizeManager.h"
#include "game/player/PlayerCollisionMediator.h"
#include "game/player/PlayerIneractionMediator.h"
#include "game/player/PlayerInteractionCollisionDetector.h"
#include "game/player/PlayerMonoInstaller.h"
#include "game/player/PlayerMovementManager.h"
#include "game/player/PlayerPickaxeHoldPosManager.h"
#include "game/player/charactercontroller/config/EngineCharacterControllerImpCollection.h"
#include "game/player/charactercontroller/config/TSCharacterControllerInstaller.h"
#include "game/player/charactercontroller/config/TransformImpCollection.h"

void RegisterPlayerTypes(engine::scene::Registry& r) {
    using namespace Tessel::tsCharacterController;
    // The library puts only its two settings holders and its installer in the scene. The
    // controller, manager and repository are not components: the installer's factories create
    // them.
    r.Component<config::TransformImpCollection>("TransformImpCollection");
    r.Component<config::EngineCharacterControllerImpCollection>(
        "EngineCharacterControllerImpCollection");
    r.Component<config::TSCharacterControllerInstaller>("TSCharacterControllerInstaller");
    r.Component<PlayerAnimationManager>("PlayerAnimationManager");
    r.Component<PlayerPickaxeHoldPosManager>("PlayerPickaxeHoldPosManager");
    // An installer is registered like any other component, so it too can be placed in the scene.
    r.Component<PlayerMonoInstaller>("PlayerMonoInstaller");
    r.Component<PlayerMovementManager>("PlayerMovementManager");
    r.Component<Player>("Player");
    // After the gates have loaded, which tells the islands open.
    r.Component<MinerResume>("MinerResume").startOrder = 100;
    r.Component<JoystickMover>("JoystickMover");
    r.Component<MinerStateReporter>("MinerStateReporter");
    r.Component<InputGetter>("InputGetter");
    // The detector receives the contacts and the mediator counts and acts on them, so the swing
    // needs both types.
    r.Component<PlayerCollisionDetector>("PlayerCollisionDetector");
    r.Component<PlayerCollisionMediator>("PlayerCollisionMediator");
    r.Component<PlayerCollisionDetectorSizeManager>("PlayerCollisionDetectorSizeManager");
    r.Component<PlayerAnimaitonEventReciever>("PlayerAnimaitonEventReciever");
    // This pair works the same way for the exchange and the shop: the detector below reports to
    // this mediator.
    r.Component<PlayerIneractionMediator>("PlayerIneractionMediator");
    r.Component<PlayerInteractionCollisionDetector>("PlayerInteractionCollisionDetector");
}
