/*
 * Filters the magnet's contacts by tag and passes loose stones on to the mediator. It keeps no
 * record of them, so a stone that enters twice is reported twice.
 */
#include "game/backpack/PlayerMagnetCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/frame/TagNames.h"
#include "game/player/PlayerCollisionMediator.h"

void PlayerMagnetCollisionDetector::Describe(
    engine::scene::FieldsOf<PlayerMagnetCollisionDetector>& f) {
    f.Receive("playerCollisionMediator", &PlayerMagnetCollisionDetector::playerCollisionMediator);
}

void PlayerMagnetCollisionDetector::OnContactEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::StoneLoot)) {
        playerCollisionMediator->StoneLootEnteredPlayer(other.gameObject());
    }
}
