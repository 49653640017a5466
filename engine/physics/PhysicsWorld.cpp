#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/geometric.hpp>
#include <optional>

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

// A ball against a capsule of any placement: the distance from the ball's centre to the capsule's
// straight part.
bool SphereOverlapsCapsule(const btCollisionObject& sphere, const btCollisionObject& capsule) {
    const auto* shape = static_cast<const btCapsuleShape*>(capsule.getCollisionShape());
    const btTransform& placed = capsule.getWorldTransform();
    const btVector3 axis = placed.getBasis().getColumn(shape->getUpAxis());
    const btVector3 offset = sphere.getWorldTransform().getOrigin() - placed.getOrigin();
    const btScalar halfHeight = shape->getHalfHeight();
    const btScalar along = btClamped(offset.dot(axis), -halfHeight, halfHeight);
    const btScalar reach =
        static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius() +
        shape->getRadius();
    return (offset - axis * along).length2() < reach * reach;
}

// Whether an axis of a turned shape stands straight up (to within rounding).
bool Upright(const btVector3& axis) {
    return btFabs(axis.x()) + btFabs(axis.z()) < btScalar(1e-6) && axis.y() > 0;
}

// A capsule standing upright against a box turned only about the vertical (a walker against the
// world's zones): the distance from the capsule's straight part to the box, in the box's frame,
// is in closed form. Empty for other placements.
std::optional<bool> UprightCapsuleOverlapsBox(const btCollisionObject& capsule,
                                              const btCollisionObject& box) {
    const auto* shape = static_cast<const btCapsuleShape*>(capsule.getCollisionShape());
    const btTransform& boxPlace = box.getWorldTransform();
    if (!Upright(capsule.getWorldTransform().getBasis().getColumn(shape->getUpAxis())) ||
        !Upright(boxPlace.getBasis().getColumn(1))) {
        return std::nullopt;
    }
    const btVector3 half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 local = boxPlace.invXform(capsule.getWorldTransform().getOrigin());
    const btScalar dx = std::max(btFabs(local.x()) - half.x(), btScalar(0));
    const btScalar dy =
        std::max(btFabs(local.y()) - shape->getHalfHeight() - half.y(), btScalar(0));
    const btScalar dz = std::max(btFabs(local.z()) - half.z(), btScalar(0));
    const btScalar radius = shape->getRadius();
    return dx * dx + dy * dy + dz * dz < radius * radius;
}

// Whether two convex shapes share volume (shapes that only touch may count either way). Balls
// against balls, boxes and capsules (the stones' case, and the walker's own detectors against it)
// and upright capsules against upright boxes (the walker's against the zones) are answered
// directly; the rest by GJK on the shapes' cores, which needs neither the
// penetration depth nor the contact points that collision response would: the cores overlap, or
// lie closer than the margins that round them.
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
        if (typeB == CAPSULE_SHAPE_PROXYTYPE) {
            return SphereOverlapsCapsule(a, b);
        }
    } else if (typeB == SPHERE_SHAPE_PROXYTYPE) {
        if (typeA == BOX_SHAPE_PROXYTYPE) {
            return SphereOverlapsBox(b, a);
        }
        if (typeA == CAPSULE_SHAPE_PROXYTYPE) {
            return SphereOverlapsCapsule(b, a);
        }
    }
    if (typeA == CAPSULE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        if (const auto overlap = UprightCapsuleOverlapsBox(a, b)) {
            return *overlap;
        }
    } else if (typeB == CAPSULE_SHAPE_PROXYTYPE && typeA == BOX_SHAPE_PROXYTYPE) {
        if (const auto overlap = UprightCapsuleOverlapsBox(b, a)) {
            return *overlap;
        }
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

// ShapesOverlap in the order the broadphase keeps the pair (by proxy), as near-touching shapes may
// come out either way.
bool PairOverlaps(const btCollisionObject& a, const btCollisionObject& b) {
    return a.getBroadphaseHandle()->m_uniqueId < b.getBroadphaseHandle()->m_uniqueId
               ? ShapesOverlap(a, b)
               : ShapesOverlap(b, a);
}

// What a mover may bump into: solid colliders its masks allow, other than itself.
bool Blocks(const btCollisionObject* self, const btBroadphaseProxy* selfProxy,
            const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != self && !IsTrigger(object) && MasksMeet(selfProxy, proxy);
}

// Whether the proxy's shape, where it stands, lies wholly apart from the box [low, high] along some
// axis, so that nothing inside the box can touch it. The broadphase grows every box by a contact
// margin as wide as a mover's skin, and would otherwise hand each query the ground it stands on.
bool Apart(const btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    btVector3 min;
    btVector3 max;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
    return max.x() < low.x() || max.y() < low.y() || max.z() < low.z() || min.x() > high.x() ||
           min.y() > high.y() || min.z() > high.z();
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

// Where an upright capsule going straight down from `from` by `drop` first meets a box that stands
// upright (turned only about the vertical): its lower cap comes down on the top face, on the rim
// of it, or never, when the capsule passes beside the box. False when the capsule is already
// lower than the top where it overlaps the box's footprint: the general sweep answers that.
bool DownOntoUprightBox(const btCapsuleShape& capsule, const btVector3& lowerEnd, btScalar drop,
                        const btCollisionObject& box, const btVector3& half, btScalar& fraction,
                        btVector3& point, btVector3& normal) {
    const btTransform& placed = box.getWorldTransform();
    const btScalar radius = capsule.getRadius();
    const btVector3 local = placed.invXform(lowerEnd);
    // The nearest point of the top face to the capsule's axis, and how far across that is.
    const btVector3 rim(btClamped(local.x(), -half.x(), half.x()), half.y(),
                        btClamped(local.z(), -half.z(), half.z()));
    const btScalar across2 = (local.x() - rim.x()) * (local.x() - rim.x()) +
                             (local.z() - rim.z()) * (local.z() - rim.z());
    if (across2 >= radius * radius) {
        fraction = 2;
        return true;
    }
    // The lower end comes down to where the cap meets the rim point.
    const btScalar fallen = (local.y() - half.y()) - btSqrt(radius * radius - across2);
    if (fallen < 0) {
        return false;
    }
    const btVector3 end(local.x(), local.y() - fallen, local.z());
    fraction = fallen / drop;
    point = placed(rim);
    normal = placed.getBasis() * ((end - rim) / radius);
    return true;
}

// Where an upright capsule going straight down from `from` by `drop` first meets a box, in closed
// form, exact where the general sweep's iterations stop near the surface: any box standing
// upright, and a tilted one when the capsule comes down on its top face (its own +y side, facing
// up). False when the closed form does not answer: on a tilted box the capsule's lowest point
// would come down off the face, or is already through its plane. A `fraction` above 1 means no
// contact within the drop.
bool DownOntoTop(const btCapsuleShape& capsule, const btVector3& from, btScalar drop,
                 const btCollisionObject& box, btScalar& fraction, btVector3& point,
                 btVector3& normal) {
    const btTransform& placed = box.getWorldTransform();
    const btVector3 up = placed.getBasis().getColumn(1);
    const btVector3 half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    // The capsule's nearest point to a face turned up is on its lower cap, below the lower end.
    const btVector3 lowerEnd = from - btVector3(0, capsule.getHalfHeight(), 0);
    if (Upright(up)) {
        return DownOntoUprightBox(capsule, lowerEnd, drop, box, half, fraction, point, normal);
    }
    if (up.y() < btScalar(0.1)) {
        return false;
    }
    const btScalar gap =
        (lowerEnd - (placed.getOrigin() + up * half.y())).dot(up) - capsule.getRadius();
    if (gap < 0) {
        return false;
    }
    const btScalar fallen = gap / up.y();
    const btVector3 contact = lowerEnd - btVector3(0, fallen, 0) - up * capsule.getRadius();
    const btVector3 local = placed.invXform(contact);
    if (btFabs(local.x()) > half.x() || btFabs(local.z()) > half.z()) {
        return false;
    }
    fraction = fallen / drop;
    point = contact;
    normal = up;
    return true;
}

// The first contact of a disc of `radius` at `from` moving by `motion` with the rectangle
// [-half, half] (x and z of a box's frame), for a disc clear of it at the start: on a side, found
// as the disc's centre reaching the side pushed out by the radius, or on a corner. A `fraction`
// above 1 means no contact on the way.
void DiscAcrossRectangle(btScalar radius, btScalar fromX, btScalar fromZ, btScalar motionX,
                         btScalar motionZ, btScalar halfX, btScalar halfZ, btScalar& fraction,
                         btScalar& normalX, btScalar& normalZ) {
    fraction = 2;
    // The sides: x = +-(halfX + radius) over |z| <= halfZ, and the same across.
    for (const btScalar side : {btScalar(-1), btScalar(1)}) {
        if (motionX * side < 0 && fromX * side >= halfX + radius) {
            const btScalar t = (side * (halfX + radius) - fromX) / motionX;
            if (t < fraction && btFabs(fromZ + motionZ * t) <= halfZ) {
                fraction = t;
                normalX = side;
                normalZ = 0;
            }
        }
        if (motionZ * side < 0 && fromZ * side >= halfZ + radius) {
            const btScalar t = (side * (halfZ + radius) - fromZ) / motionZ;
            if (t < fraction && btFabs(fromX + motionX * t) <= halfX) {
                fraction = t;
                normalX = 0;
                normalZ = side;
            }
        }
    }
    // The corners: the first time the centre comes within the radius of one.
    const btScalar length2 = motionX * motionX + motionZ * motionZ;
    for (const btScalar cornerX : {-halfX, halfX}) {
        for (const btScalar cornerZ : {-halfZ, halfZ}) {
            const btScalar offX = fromX - cornerX;
            const btScalar offZ = fromZ - cornerZ;
            const btScalar towards = offX * motionX + offZ * motionZ;
            if (towards >= 0) {
                continue;
            }
            const btScalar rest = offX * offX + offZ * offZ - radius * radius;
            const btScalar root = towards * towards - length2 * rest;
            if (root < 0) {
                continue;
            }
            const btScalar t = (-towards - btSqrt(root)) / length2;
            if (t < fraction) {
                fraction = t;
                normalX = (offX + motionX * t) / radius;
                normalZ = (offZ + motionZ * t) / radius;
            }
        }
    }
}

// Where an upright capsule going straight across (level) from `from` by `motion` first meets a
// box standing upright (turned only about the vertical). In the box's frame the capsule's
// straight part stays upright and its height beside the box's never changes, so the capsule
// meets the box where a disc, as wide as the capsule is at that height gap, meets the box's
// footprint. False when the closed form does not answer (the capsule already overlaps or
// touches the box); a `fraction` above 1 means no contact on the way.
bool AcrossOntoUprightBox(const btCapsuleShape& capsule, const btVector3& from,
                          const btVector3& motion, const btCollisionObject& box, btScalar& fraction,
                          btVector3& point, btVector3& normal) {
    const btTransform& placed = box.getWorldTransform();
    const btVector3 half =
        static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 local = placed.invXform(from);
    const btVector3 way = placed.getBasis().transpose() * motion;
    const btScalar radius = capsule.getRadius();
    const btScalar above = local.y() >= 0 ? 1 : -1;
    const btScalar gap =
        std::max(btFabs(local.y()) - capsule.getHalfHeight() - half.y(), btScalar(0));
    if (gap >= radius) {
        fraction = 2;
        return true;
    }
    const btScalar reach = btSqrt(radius * radius - gap * gap);
    const btScalar outX = std::max(btFabs(local.x()) - half.x(), btScalar(0));
    const btScalar outZ = std::max(btFabs(local.z()) - half.z(), btScalar(0));
    if (outX * outX + outZ * outZ <= reach * reach) {
        return false;
    }
    btScalar normalX = 0;
    btScalar normalZ = 0;
    DiscAcrossRectangle(reach, local.x(), local.z(), way.x(), way.z(), half.x(), half.z(), fraction,
                        normalX, normalZ);
    if (fraction > 1) {
        return true;
    }
    // The box's point nearest the capsule there, and the way from it to the capsule's axis.
    const btScalar atX = local.x() + way.x() * fraction;
    const btScalar atZ = local.z() + way.z() * fraction;
    const btVector3 nearest(atX - normalX * reach,
                            gap > 0 ? above * half.y() : btClamped(local.y(), -half.y(), half.y()),
                            atZ - normalZ * reach);
    point = placed(nearest);
    normal = placed.getBasis() * btVector3(normalX * reach, above * gap, normalZ * reach) / radius;
    return true;
}

// How a sweep's mover goes, where the closed forms answer boxes: an upright capsule straight down
// or straight across.
enum class CapsuleWay { Other, Down, Across };

class SolidSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // `low` and `high` bound the mover's shape over the whole way; `capsule` is the mover's shape
    // when it is an upright capsule going the way `way` says.
    SolidSweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to,
                       const btVector3& low, const btVector3& high, const btCapsuleShape* capsule,
                       CapsuleWay way)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          direction_(to - from),
          low_(low),
          high_(high),
          capsule_(capsule),
          way_(way) {}

    // Boxes met going straight down or across are answered here, the rest by Bullet's sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Blocks(self_, self_->getBroadphaseHandle(), proxy) || Apart(proxy, low_, high_)) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (way_ == CapsuleWay::Other ||
            object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            return true;
        }
        btScalar fraction = 0;
        btVector3 point;
        btVector3 normal;
        const bool answered =
            way_ == CapsuleWay::Down
                ? DownOntoTop(*capsule_, m_convexFromWorld, -direction_.y(), *object, fraction,
                              point, normal)
                : Upright(object->getWorldTransform().getBasis().getColumn(1)) &&
                      AcrossOntoUprightBox(*capsule_, m_convexFromWorld, direction_, *object,
                                           fraction, point, normal);
        if (!answered) {
            return true;
        }
        if (fraction <= btScalar(1) && fraction < topFraction_) {
            topFraction_ = fraction;
            topPoint_ = point;
            topNormal_ = normal;
            topObject_ = object;
        }
        return false;
    }

    // The nearer of Bullet's hit and the nearest top face met; false when neither was.
    bool Nearest(btScalar& fraction, btVector3& point, btVector3& normal,
                 const btCollisionObject*& object) const {
        if (hasHit() && m_closestHitFraction <= topFraction_) {
            fraction = m_closestHitFraction;
            point = m_hitPointWorld;
            normal = m_hitNormalWorld;
            object = m_hitCollisionObject;
            return true;
        }
        if (topObject_ == nullptr) {
            return false;
        }
        fraction = topFraction_;
        point = topPoint_;
        normal = topNormal_;
        object = topObject_;
        return true;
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
    btVector3 low_;
    btVector3 high_;
    const btCapsuleShape* capsule_;
    CapsuleWay way_;
    // The nearest top face met (Bullet asks needsCollision through a const callback).
    mutable btScalar topFraction_ = 2;
    mutable btVector3 topPoint_{0, 0, 0};
    mutable btVector3 topNormal_{0, 1, 0};
    mutable const btCollisionObject* topObject_ = nullptr;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {
        self->getCollisionShape()->getAabb(self->getWorldTransform(), low_, high_);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(self_, self_->getBroadphaseHandle(), proxy) && !Apart(proxy, low_, high_);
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
    btVector3 low_;
    btVector3 high_;
    btScalar deepest_ = 0;
    btVector3 push_{0, 0, 0};
};

bool Contains(const std::vector<Collider*>& partners, const Collider* other) {
    return std::find(partners.begin(), partners.end(), other) != partners.end();
}

}  // namespace

// Keeps each collider's list of the colliders the broadphase pairs it with, and notes every pair
// made or dropped, so that a step looks only at pairs that may have changed.
class PairBook : public btOverlappingPairCallback {
public:
    explicit PairBook(std::vector<std::pair<Collider*, Collider*>>& events) : events_(events) {}

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) override {
        Collider& a = ColliderOfProxy(proxy0);
        Collider& b = ColliderOfProxy(proxy1);
        PartnersOf(a).push_back(&b);
        PartnersOf(b).push_back(&a);
        events_.emplace_back(&a, &b);
        return nullptr;
    }

    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher*) override {
        Collider& a = ColliderOfProxy(proxy0);
        Collider& b = ColliderOfProxy(proxy1);
        if (Drop(PartnersOf(a), &b) && Drop(PartnersOf(b), &a)) {
            events_.emplace_back(&a, &b);
        }
        return nullptr;
    }

    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher*) override {
        Collider& a = ColliderOfProxy(proxy);
        for (Collider* b : PartnersOf(a)) {
            Drop(PartnersOf(*b), &a);
            events_.emplace_back(&a, b);
        }
        PartnersOf(a).clear();
    }

private:
    static std::vector<Collider*>& PartnersOf(Collider& collider) { return collider.partners_; }
    static Collider& ColliderOfProxy(const btBroadphaseProxy* proxy) {
        return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Order among partners does not matter: a step sorts what it looks at.
    static bool Drop(std::vector<Collider*>& partners, Collider* other) {
        const auto it = std::find(partners.begin(), partners.end(), other);
        if (it == partners.end()) {
            return false;
        }
        *it = partners.back();
        partners.pop_back();
        return true;
    }

    std::vector<std::pair<Collider*, Collider*>>& events_;
};

// Bullet's table of overlapping pairs, made with room for the pairs of the busiest moment of a
// game (its tables grow only by doubling, from room for two), so that play seldom grows it.
class RoomyPairCache : public btHashedOverlappingPairCache {
public:
    static constexpr int ROOM = 1024;  // a power of two, as the table's hash mask needs

    RoomyPairCache() {
        // Empty still, so there is nothing to hash again.
        getOverlappingPairArray().reserve(ROOM);
        m_hashTable.resize(ROOM, BT_NULL_PAIR);
        m_next.resize(ROOM, BT_NULL_PAIR);
    }
};

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    RoomyPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    ContactPairFilter filter;
    PairBook book;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    explicit Bullet(std::vector<std::pair<Collider*, Collider*>>& pairEvents) : book(pairEvents) {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&book);
        // Colliders say when they moved; the rest keep their boxes.
        world.setForceUpdateAllAabbs(false);
    }
};

PhysicsWorld::PhysicsWorld()
    : bullet_((BulletMemory::Install(), std::make_unique<Bullet>(pairEvents_))) {}

PhysicsWorld::~PhysicsWorld() {
    btCollisionObjectArray& bodies = bullet_->world.getCollisionObjectArray();
    while (bodies.size() > 0) {
        btCollisionObject* body = bodies[bodies.size() - 1];
        Collider& collider = ColliderOf(body);
        bullet_->world.removeCollisionObject(body);
        collider.transform().RemoveWatcher(collider);
        collider.dirty_ = false;
        collider.registered_ = false;
        collider.physics_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    assert(!collider.registered_);
    if (collider.serial_ == 0) {
        collider.serial_ = nextSerial_++;
    }
    collider.transform().AddWatcher(collider);
    collider.SyncBody();
    // A new proxy pairs at once with whatever it overlaps where it is now; its blocks come from
    // the ones a removal gave back (BulletMemory), so a pooled object comes back without the heap.
    bullet_->world.addCollisionObject(collider.body_.get(), collider.filterGroup(),
                                      collider.filterMask());
    collider.registered_ = true;
    if (!collider.trigger()) {
        ++solidVersion_;
    }
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
    // The lists of colliders to bring up to date grow with the list of all, not in a later frame.
    if (dirty_.capacity() < colliders_.capacity()) {
        dirty_.reserve(colliders_.capacity());
        changed_.reserve(colliders_.capacity());
    }
}

void PhysicsWorld::Rejoin(Collider& collider) {
    // The pair cache filters pairs as they form; joining again re-forms them.
    bullet_->world.removeCollisionObject(collider.body_.get());
    bullet_->world.addCollisionObject(collider.body_.get(), collider.filterGroup(),
                                      collider.filterMask());
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    // Counted now too: a mover in this frame's updates reads its own new place before the step.
    if (!collider.trigger()) {
        ++solidVersion_;
    }
    if (!collider.dirty_) {
        collider.dirty_ = true;
        dirty_.push_back(&collider);
    }
}

void PhysicsWorld::Unlist(Collider& collider) {
    collider.transform().RemoveWatcher(collider);
    if (collider.dirty_) {
        collider.dirty_ = false;
        std::erase(dirty_, &collider);
    }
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
    std::erase(changed_, &collider);
    std::erase_if(pairEvents_, [&](const std::pair<Collider*, Collider*>& e) {
        return e.first == &collider || e.second == &collider;
    });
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
    if (!collider.trigger()) {
        ++solidVersion_;
    }
    changed_.push_back(&collider);
}

void PhysicsWorld::Refresh(Collider& collider) {
    if (collider.registered_) {
        Apply(collider);
    }
}

void PhysicsWorld::Step(World&) {
    // In the order of the list of active colliders, as a walk over all of them would meet them:
    // Bullet's trees then grow the same way.
    std::sort(dirty_.begin(), dirty_.end(),
              [](const Collider* x, const Collider* y) { return x->index_ < y->index_; });
    for (Collider* collider : dirty_) {
        collider->dirty_ = false;
        Apply(*collider);
    }
    dirty_.clear();
    // The broadphase keeps the pairs whose boxes overlap and that the filter lets through. Only
    // pairs it made or dropped since the last step and the pairs of colliders that changed can
    // have changed; of the others, both colliders stood still and overlap as they did.
    bullet_->world.computeOverlappingPairs();
    candidates_.assign(pairEvents_.begin(), pairEvents_.end());
    pairEvents_.clear();
    for (Collider* collider : changed_) {
        for (Collider* partner : collider->partners_) {
            candidates_.emplace_back(collider, partner);
        }
    }
    changed_.clear();
    using Candidate = std::pair<Collider*, Collider*>;
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return ContactTracker::InOrder(*x.first, *x.second, *y.first, *y.second);
    });
    const auto samePair = [](const Candidate& x, const Candidate& y) {
        return (x.first == y.first && x.second == y.second) ||
               (x.first == y.second && x.second == y.first);
    };
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end(), samePair),
                      candidates_.end());
    for (const auto& [a, b] : candidates_) {
        // Whether their shapes overlap is all a trigger needs, so no contact points are made.
        const bool paired =
            a->registered_ && b->registered_ &&
            (a->partners_.size() <= b->partners_.size() ? Contains(a->partners_, b)
                                                        : Contains(b->partners_, a));
        contacts_.Update(*a, *b, paired && PairOverlaps(*a->body_, *b->body_));
    }
    // Leave Bullet before any game code runs.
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
    btVector3 low;
    btVector3 high;
    mover.shape_->getAabb(start, low, high);
    btVector3 endLow;
    btVector3 endHigh;
    mover.shape_->getAabb(end, endLow, endHigh);
    low.setMin(endLow);
    high.setMax(endHigh);
    const btCapsuleShape* capsule = mover.shape_->getShapeType() == CAPSULE_SHAPE_PROXYTYPE
                                        ? static_cast<const btCapsuleShape*>(mover.shape_.get())
                                        : nullptr;
    CapsuleWay way = CapsuleWay::Other;
    if (capsule != nullptr && capsule->getUpAxis() == 1 && basis == btMatrix3x3::getIdentity()) {
        if (from.x == to.x && from.z == to.z && to.y < from.y) {
            way = CapsuleWay::Down;
        } else if (from.y == to.y) {
            way = CapsuleWay::Across;
        }
    }
    SolidSweepCallback callback(self, start.getOrigin(), end.getOrigin(), low, high, capsule, way);
    bullet_->world.convexSweepTest(mover.shape_.get(), start, end, callback);
    btScalar fraction = 0;
    btVector3 point;
    btVector3 normal;
    const btCollisionObject* object = nullptr;
    if (!callback.Nearest(fraction, point, normal, object)) {
        return std::nullopt;
    }
    return MakeHit(point, normal, fraction * length, object);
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
