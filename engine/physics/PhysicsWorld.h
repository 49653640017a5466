#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The collision world of a running game: every active collider, mirrored in a Bullet collision
// world with a dynamic AABB tree. Once a frame, at the contacts step, it brings the colliders that
// moved up to date, finds the pairs that overlap (a trigger and anything its masks allow) and tells
// the contact handlers of both objects which contacts started and which ended; game code never
// runs inside Bullet. Between steps it answers rays and the sweeps of character controllers
// against the colliders as the last step (or a controller's own move) left them. It must outlive
// the colliders it serves; the runtime owns one and provides it to the world's components.
class PhysicsWorld : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration of falling character controllers, in units per second squared.
    const glm::vec3& gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }

    // The contacts step.
    void Step(World& world) override;

    // The nearest solid collider on a layer of `layerMask` along a ray from `origin` in
    // `direction` (any length but zero) within `maxDistance`; triggers let rays through.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = MAX_RAY_DISTANCE,
                                      std::int32_t layerMask = -1) const;

    // Queries for movers (character controllers), which see solid colliders their masks allow and
    // never themselves. Sweep: the first solid collider that `mover`'s shape, unturned from its
    // placement, meets on the way from its centre at `from` to `to`; contacts whose surface does
    // not face the motion are passed through, so a mover that touches something can leave it.
    std::optional<RaycastHit> Sweep(const Collider& mover, const glm::vec3& from,
                                    const glm::vec3& to) const;
    // Places the mover's shape with its centre at `center` and returns the push out of the
    // deepest solid collider it overlaps there (zero when it overlaps none).
    glm::vec3 Penetration(Collider& mover, const glm::vec3& center);
    // Brings one collider up to date now, after its owner moved it.
    void Refresh(Collider& collider);
    // Counts the changes of solid colliders (joining, moving, resizing, refiltering; each when
    // announced and again when applied), from 1: a mover that stood clear of everything at one
    // count still does at the same count.
    std::uint64_t solidVersion() const { return solidVersion_; }

    // Called by colliders as they become active, inactive and are freed. An inactive collider
    // keeps its Bullet object, filtered out, until it is freed.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Forget(Collider& collider);

    // Called by colliders whose transform or fields changed: brought up to date at the next step.
    void MarkDirty(Collider& collider);

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t touchingCount() const { return contacts_.touchingCount(); }

    static constexpr float MAX_RAY_DISTANCE = 100000.0f;

private:
    struct Bullet;

    void Apply(Collider& collider);
    // Out of Bullet's world and in again, for a new layer, mask or trigger flag.
    void Rejoin(Collider& collider);
    // Off the list of active colliders.
    void Unlist(Collider& collider);

    // Pairs the broadphase made or dropped since the last step (filled by Bullet's callbacks).
    std::vector<std::pair<Collider*, Collider*>> pairEvents_;
    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
    // Colliders to bring up to date at the next step, and those whose body changed since the last.
    std::vector<Collider*> dirty_;
    std::vector<Collider*> changed_;
    // The pairs a step looks at (kept for its capacity).
    std::vector<std::pair<Collider*, Collider*>> candidates_;
    ContactTracker contacts_;
    std::uint32_t nextSerial_ = 1;
    std::uint64_t solidVersion_ = 1;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
