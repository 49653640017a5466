/*
 * Filters contacts by the Player tag and turns each enter or exit into one call on the station's
 * manager. The two calls must stay paired, because JewelersManager counts the areas the miner is
 * inside.
 */
#include "game/trade/JewelerCollisionDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/frame/TagNames.h"
#include "game/trade/JewelerManager.h"

void JewelerCollisionDetector::Describe(engine::scene::FieldsOf<JewelerCollisionDetector>& f) {
    f.Receive("jewelerManager", &JewelerCollisionDetector::jewelerManager);
}

void JewelerCollisionDetector::OnContactEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::Player)) {
        jewelerManager->PlayerEntered();
    }
}

void JewelerCollisionDetector::OnContactExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(TagNames::Player)) {
        jewelerManager->PlayerExited();
    }
}
