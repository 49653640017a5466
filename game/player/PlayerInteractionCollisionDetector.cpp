/*
 * Sorts contacts by the other object's tag and calls the mediator, which picks the manager. The
 * exchange is a stay with a beginning and an end, while shop and loot touches are reported once,
 * so OnContactExit tests just one tag.
 */
#include "game/player/PlayerInteractionCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/frame/TagNames.h"
#include "game/player/PlayerIneractionMediator.h"

void PlayerInteractionCollisionDetector::Describe(
    engine::scene::FieldsOf<PlayerInteractionCollisionDetector>& f) {
    f.Receive("playerIneractionMediator",
              &PlayerInteractionCollisionDetector::playerIneractionMediator);
}

void PlayerInteractionCollisionDetector::OnContactEnter(engine::Collider& other) {
    const engine::SceneObject& object = other.gameObject();
    if (object.CompareTag(TagNames::Exchange)) {
        playerIneractionMediator->EnteredExchange();
    } else if (object.CompareTag(TagNames::UpgradeShop)) {
        playerIneractionMediator->EnteredUpgradeShop();
    } else if (object.CompareTag(TagNames::Loot)) {
        // Loot alone passes its object on, so that the receiver can tell which one was touched.
        playerIneractionMediator->LootEntered(object);
    }
}

void PlayerInteractionCollisionDetector::OnContactExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::Exchange)) {
        playerIneractionMediator->ExitedExchange();
    }
}
