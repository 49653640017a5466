/*
 * Passes the contacts of colliders tagged as the player on to ExpandCollisionManager, which starts
 * and stops the payment.
 */
#include "game/trade/ExpandCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/frame/TagNames.h"
#include "game/trade/ExpandCollisionManager.h"

void ExpandCollisionDetector::Describe(engine::scene::FieldsOf<ExpandCollisionDetector>& f) {
    f.Receive("expandCollisionManager", &ExpandCollisionDetector::expandCollisionManager);
}

void ExpandCollisionDetector::OnContactEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::Player)) {
        expandCollisionManager->PlayerEntered();
    }
}

// Uses the same tag test as the entry, so that exits match the entries the manager has counted in
// areasInside_.
void ExpandCollisionDetector::OnContactExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::Player)) {
        expandCollisionManager->PlayerExited();
    }
}
