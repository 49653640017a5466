#include "engine/physics/Collider.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The Bullet object and the partner list are made with the collider, when its scene is made, so
// that a collider first switched on in play (a power-up's) does not reach the heap then; its shape
// waits for its first placement, which knows its kind and size. Room for the pairs of the busiest
// spot of a whole game (a rock's hit area under a shower of stones pairs with some 40 at once), so
// that a list seldom grows in play; 512 bytes a collider.
Collider::Collider() : body_(std::make_unique<btCollisionObject>()) {
    body_->setUserPointer(this);
    partners_.reserve(PARTNER_ROOM);
    // And room for its shape (one of Bullet's small convex shapes) and for what joining the
    // broadphase makes: a proxy, its leaf and a parent node.
    BulletMemory::Reserve(
        std::max({sizeof(btSphereShape), sizeof(btBoxShape), sizeof(btCapsuleShape)}), 1);
    BulletMemory::Reserve(sizeof(btDbvtProxy), 1);
    BulletMemory::Reserve(sizeof(btDbvtNode), 2);
}

Collider::~Collider() {
    if (physics_ != nullptr) {
        physics_->Forget(*this);
    }
}

void Collider::OnEnable() {
    if (physics_ == nullptr) {
        physics_ = world().Find<PhysicsWorld>();
    }
    // A world without physics (a bare engine world in a tool) leaves colliders inert.
    if (physics_ != nullptr) {
        physics_->Add(*this);
    }
}

void Collider::OnDisable() {
    if (physics_ != nullptr) {
        physics_->Remove(*this);
    }
}

void Collider::FieldsChanged() {
    OnTransformChanged();
}

void Collider::OnTransformChanged() {
    if (registered_) {
        physics_->MarkDirty(*this);
    }
}

Bounds Collider::bounds() const {
    // Without a registration the body may not exist yet, or may still hold the place it had when
    // it was removed.
    if (!registered_) {
        const glm::vec3 p = transform().position();
        return {p, p};
    }
    btVector3 min;
    btVector3 max;
    shape_->getAabb(body_->getWorldTransform(), min, max);
    return {physics::ToGlm(min), physics::ToGlm(max)};
}

void Collider::CreateShapeOnce() {
    shape_ = CreateShape();
    body_->setCollisionShape(shape_.get());
}

Collider::Sync Collider::SyncBody() {
    if (!shape_) {
        CreateShapeOnce();
    }
    Sync result = Sync::Unchanged;

    const int layer = gameObject().layer();
    assert(layer >= 0 && layer < 32);
    const bool isTriggerNow = trigger();
    if (layer != layer_ || collisionMask != mask_ || isTriggerNow != trigger_) {
        layer_ = layer;
        mask_ = collisionMask;
        trigger_ = isTriggerNow;
        // Bullet's mark for objects that are detected but push nothing; sweeps and rays skip them.
        int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (trigger_) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        body_->setCollisionFlags(flags);
        result = Sync::Refiltered;
    }

    const WorldPose pose = WorldPoseOf(transform());
    // Read now: the next change of the transform or a parent puts it on the list again.
    transform().Arm();
    const glm::vec4 size = ShapeSize(pose.scale);
    bool moved = false;
    if (size != size_) {
        size_ = size;
        ResizeShape(*shape_, size);
        moved = true;
    }
    if (!(pose == pose_) || center != placedCenter_) {
        pose_ = pose;
        placedCenter_ = center;
        body_->setWorldTransform(
            physics::MakeTransform(pose.PointToWorld(center), ShapeRotation(pose)));
        moved = true;
    }
    if (moved && result == Sync::Unchanged) {
        result = Sync::Moved;
    }
    return result;
}

}  // namespace engine
