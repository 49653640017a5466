#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool IsTrigger(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

Collider& ColliderOf(const btCollisionObject* object) {
    return *static_cast<Collider*>(object->getUserPointer());
}

// The hit a ray or a sweep reports, from Bullet's closest result.
RaycastHit MakeHit(const btVector3& point, const btVector3& normal, float distance,
                   const btCollisionObject* object) {
    RaycastHit hit;
    hit.point = physics::ToGlm(point);
    hit.normal = glm::normalize(physics::ToGlm(normal));
    hit.distance = distance;
    hit.collider = &ColliderOf(object);
    return hit;
}

bool MasksMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

// Which pairs the broadphase hands on to detection: masks that meet, at least one trigger (the
// game hears only trigger contacts, so solid pairs cost nothing) and two different objects.
class ContactPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        if (!MasksMeet(proxy0, proxy1)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (!IsTrigger(a) && !IsTrigger(b)) {
            return false;
        }
        return &ColliderOf(a).gameObject() != &ColliderOf(b).gameObject();
    }
};

bool SpheresOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btScalar reach = static_cast<const btSphereShape*>(a.getCollisionShape())->getRadius() +
                           static_cast<const btSphereShape*>(b.getCollisionShape())->getRadius();
    return a.getWorldTransform().getOrigin().distance2(b.getWorldTransform().getOrigin()) <
           reach * reach;
}

bool SphereOverlapsBox(const btCollisionObject& sphere, const btCollisionObject& box) {
    const btScalar radius =
        static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    const btVector3 half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 local =
        box.getWorldTransform().invXform(sphere.getWorldTransform().getOrigin());
    // The nearest point of the box to the ball's centre.
    btVector3 nearest = local;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (nearest[axis] <= -half[axis] || nearest[axis] >= half[axis]) {
            inside = false;
            nearest[axis] = btClamped(nearest[axis], -half[axis], half[axis]);
        }
    }
    return inside || local.distance2(nearest) < radius * radius;
}

// Whether two convex shapes share volume (shapes that only touch may count either way). Balls
// against balls and boxes, the stones' case, are answered directly; the rest by GJK on the shapes'
// cores, which needs neither the penetration depth nor the contact points that collision response
// would: the cores overlap, or lie closer than the margins that round them.
bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    const int typeA = shapeA->getShapeType();
    const int typeB = shapeB->getShapeType();
    if (typeA == SPHERE_SHAPE_PROXYTYPE) {
        if (typeB == SPHERE_SHAPE_PROXYTYPE) {
            return SpheresOverlap(a, b);
        }
        if (typeB == BOX_SHAPE_PROXYTYPE) {
            return SphereOverlapsBox(a, b);
        }
    } else if (typeB == SPHERE_SHAPE_PROXYTYPE && typeA == BOX_SHAPE_PROXYTYPE) {
        return SphereOverlapsBox(b, a);
    }
    btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (guess.fuzzyZero()) {
        guess.setValue(1, 0, 0);
    }
    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(),
                                  guess, result)) {
        return result.distance < shapeA->getMargin() + shapeB->getMargin();
    }
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

// What a mover may bump into: solid colliders its masks allow, other than itself.
bool Blocks(const btCollisionObject* self, const btBroadphaseProxy* selfProxy,
            const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && !IsTrigger(object) && MasksMeet(selfProxy, proxy);
}

class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to, std::int32_t layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return (proxy->m_collisionFilterGroup & layerMask_) != 0 && !IsTrigger(object);
    }

private:
    std::int32_t layerMask_;
};

class SolidSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self_(self), direction_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(self_, self_->getBroadphaseHandle(), proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        // A surface the mover is leaving or sliding along does not stop it.
        if (normal.dot(direction_) >= btScalar(0)) {
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 direction_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(self_, self_->getBroadphaseHandle(), proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int,
                             int, const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -point.getDistance();
        if (depth > deepest_) {
            // The normal points from the second object towards the first.
            const btScalar side = first->getCollisionObject() == self_ ? 1 : -1;
            deepest_ = depth;
            push_ = point.m_normalWorldOnB * (side * depth);
        }
        return 0;
    }

    const btVector3& push() const { return push_; }

private:
    const btCollisionObject* self_;
    btScalar deepest_ = 0;
    btVector3 push_{0, 0, 0};
};

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    ContactPairFilter filter;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    Bullet() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Colliders say when they moved; the rest keep their boxes.
        world.setForceUpdateAllAabbs(false);
    }
};

PhysicsWorld::PhysicsWorld() : bullet_((BulletMemory::Install(), std::make_unique<Bullet>())) {}

PhysicsWorld::~PhysicsWorld() {
    btCollisionObjectArray& bodies = bullet_->world.getCollisionObjectArray();
    while (bodies.size() > 0) {
        btCollisionObject* body = bodies[bodies.size() - 1];
        Collider& collider = ColliderOf(body);
        bullet_->world.removeCollisionObject(body);
        collider.registered_ = false;
        collider.physics_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    assert(!collider.registered_);
    if (collider.serial_ == 0) {
        collider.serial_ = nextSerial_++;
    }
    collider.SyncBody();
    // A new proxy pairs at once with whatever it overlaps where it is now; its blocks come from
    // the ones a removal gave back (BulletMemory), so a pooled object comes back without the heap.
    bullet_->world.addCollisionObject(collider.body_.get(), collider.filterGroup(),
                                      collider.filterMask());
    collider.registered_ = true;
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::Rejoin(Collider& collider) {
    // The pair cache filters pairs as they form; joining again re-forms them.
    bullet_->world.removeCollisionObject(collider.body_.get());
    bullet_->world.addCollisionObject(collider.body_.get(), collider.filterGroup(),
                                      collider.filterMask());
}

void PhysicsWorld::Unlist(Collider& collider) {
    Collider* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.registered_ = false;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.registered_) {
        Unlist(collider);
        // Out of the broadphase, so that idle pooled objects lying together cost nothing there.
        bullet_->world.removeCollisionObject(collider.body_.get());
    }
    contacts_.Left(collider);
}

void PhysicsWorld::Forget(Collider& collider) {
    if (collider.registered_) {
        Unlist(collider);
    }
    if (collider.body_ && collider.body_->getBroadphaseHandle() != nullptr) {
        bullet_->world.removeCollisionObject(collider.body_.get());
    }
    contacts_.Forget(collider);
}

void PhysicsWorld::Apply(Collider& collider) {
    switch (collider.SyncBody()) {
        case Collider::Sync::Unchanged:
            return;
        case Collider::Sync::Moved:
            bullet_->world.updateSingleAabb(collider.body_.get());
            break;
        case Collider::Sync::Refiltered:
            Rejoin(collider);
            break;
    }
    collider.changedAt_ = steps_;
}

void PhysicsWorld::Refresh(Collider& collider) {
    if (collider.registered_) {
        Apply(collider);
    }
}

void PhysicsWorld::Step(World&) {
    for (Collider* collider : colliders_) {
        Apply(*collider);
    }
    // The broadphase keeps the pairs whose boxes overlap and that the filter lets through;
    // whether their shapes overlap is all a trigger needs, so no contact points are made.
    bullet_->world.computeOverlappingPairs();
    contacts_.BeginDetection();
    btBroadphasePairArray& pairs =
        bullet_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        Collider& first = ColliderOf(a);
        Collider& second = ColliderOf(b);
        if (!first.registered_ || !second.registered_) {
            continue;
        }
        // A pair whose colliders both stood still since the last step overlaps as it did then
        // (the pair's spare field keeps the answer: 0 not yet known, 1 apart, 2 overlapping; a
        // pair the broadphase makes anew starts at 0).
        const bool still = first.changedAt_ != steps_ && second.changedAt_ != steps_;
        if (!still || pair.m_internalTmpValue == 0) {
            pair.m_internalTmpValue = ShapesOverlap(*a, *b) ? 2 : 1;
        }
        if (pair.m_internalTmpValue == 2) {
            contacts_.AddTouching(first, second);
        }
    }
    // From here on a change of a collider's body belongs to the next step.
    ++steps_;
    // Leave Bullet before any game code runs.
    contacts_.EndDetection();
    contacts_.Deliver();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::int32_t layerMask) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, MAX_RAY_DISTANCE);
    const btVector3 from = physics::ToBullet(origin);
    const btVector3 to = physics::ToBullet(origin + direction * (reach / length));
    SolidRayCallback callback(from, to, layerMask);
    bullet_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return MakeHit(callback.m_hitPointWorld, callback.m_hitNormalWorld,
                   callback.m_closestHitFraction * reach, callback.m_collisionObject);
}

std::optional<RaycastHit> PhysicsWorld::Sweep(const Collider& mover, const glm::vec3& from,
                                              const glm::vec3& to) const {
    const float length = glm::distance(from, to);
    if (!mover.registered_ || !(length > 0.0f)) {
        return std::nullopt;
    }
    const btCollisionObject* self = mover.body_.get();
    const btMatrix3x3& basis = self->getWorldTransform().getBasis();
    const btTransform start(basis, physics::ToBullet(from));
    const btTransform end(basis, physics::ToBullet(to));
    SolidSweepCallback callback(self, start.getOrigin(), end.getOrigin());
    bullet_->world.convexSweepTest(mover.shape_.get(), start, end, callback);
    if (!callback.hasHit()) {
        return std::nullopt;
    }
    return MakeHit(callback.m_hitPointWorld, callback.m_hitNormalWorld,
                   callback.m_closestHitFraction * length, callback.m_hitCollisionObject);
}

glm::vec3 PhysicsWorld::Penetration(Collider& mover, const glm::vec3& center) {
    if (!mover.registered_) {
        return glm::vec3(0.0f);
    }
    btCollisionObject* self = mover.body_.get();
    const btTransform placed = self->getWorldTransform();
    self->getWorldTransform().setOrigin(physics::ToBullet(center));
    PenetrationCallback callback(self);
    bullet_->world.contactTest(self, callback);
    self->setWorldTransform(placed);
    return physics::ToGlm(callback.push());
}

}  // namespace engine
