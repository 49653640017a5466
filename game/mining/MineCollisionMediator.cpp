/*
 * Forwards each pickaxe contact unchanged to the received MineManager, so the body's detector
 * needs no link to it.
 */
#include "game/mining/MineCollisionMediator.h"

#include "engine/scene/Fields.h"
#include "game/mining/MineManager.h"

void MineCollisionMediator::Describe(engine::scene::FieldsOf<MineCollisionMediator>& f) {
    f.Receive("mineManager", &MineCollisionMediator::mineManager);
}

void MineCollisionMediator::OnAxeEnter(engine::Collider& other) {
    mineManager->OnAxeEnter(other);
}
