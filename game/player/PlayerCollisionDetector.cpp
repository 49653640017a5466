/*
 * Filters physics contacts by tag and forwards the matching ones to the mediator. Entry and exit
 * use the same test, because the mediator counts them against each other and an entry without its
 * exit would keep the count up.
 */
#include "game/player/PlayerCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/frame/TagNames.h"
#include "game/player/PlayerCollisionMediator.h"

void PlayerCollisionDetector::Describe(engine::scene::FieldsOf<PlayerCollisionDetector>& f) {
    f.Receive("meditaor", &PlayerCollisionDetector::meditaor);
}

void PlayerCollisionDetector::OnContactEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::MineHitArea)) {
        meditaor->OnMineHitAreaEnter(other);
    }
}

void PlayerCollisionDetector::OnContactExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::MineHitArea)) {
        meditaor->OnMineHitAreaExit(other);
    }
}
