/*
 * Passes a touching pickaxe on: contact with a collider tagged as an axe goes to the mediator,
 * which hands it to the rock's MineManager. The mediator has to be received before the first such
 * contact.
 */
#include "game/mining/MineCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/frame/TagNames.h"
#include "game/mining/MineCollisionMediator.h"

void MineCollisionDetector::Describe(engine::scene::FieldsOf<MineCollisionDetector>& f) {
    f.Receive("mineCollisionMediator", &MineCollisionDetector::mineCollisionMediator);
}

void MineCollisionDetector::OnContactEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::Axe)) {
        mineCollisionMediator->OnAxeEnter(other);
    }
}
