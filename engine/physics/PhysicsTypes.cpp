/*
 * Enters each physics component type in the scene registry under a fixed name; as scene data
 * refers to types by these strings, changing one breaks the data that uses it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ContactLogger.h"
#include "engine/physics/SimpleMoveDriver.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterPhysicsTypes(scene::Registry& r) {
    r.Component<SphereCollider>("SphereCollider");
    r.Component<BoxCollider>("BoxCollider");
    r.Component<CapsuleCollider>("CapsuleCollider");
    r.Component<CharacterController>("CharacterController");
    r.Component<ContactLogger>("ContactLogger");
    r.Component<SimpleMoveDriver>("SimpleMoveDriver");
}

}  // namespace engine
