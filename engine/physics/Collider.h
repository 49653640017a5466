#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldPose.h"
#include "engine/scene/FieldsFwd.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

class PhysicsWorld;

// A collision shape on a scene object, placed, turned and scaled by the object's transform, with
// its centre offset by `center` in the object's own space. It belongs to the object's layer and
// meets colliders whose layer is in its `collisionMask` and whose mask holds its layer. A trigger
// reports contacts and blocks nothing; a solid collider blocks rays and character controllers,
// and reports contacts only with triggers. It takes part in physics only while it is active.
// Moves of its transform (or a parent) reach its Bullet object at the next contacts step; a change
// of an authored field while it is active must be announced with FieldsChanged.
class Collider : public Component, private TransformWatcher {
public:
    static constexpr std::int32_t ALL_LAYERS = -1;

    glm::vec3 center{0.0f};
    bool isTrigger = false;
    std::int32_t collisionMask = ALL_LAYERS;

    Collider();
    ~Collider() override;

    // Whether it reports contacts instead of blocking.
    virtual bool trigger() const { return isTrigger; }
    // The box around the shape in world space as of the last physics update; while the collider
    // is inactive, an empty box at its object's position.
    Bounds bounds() const;
    // After a change of `center`, `isTrigger`, `collisionMask` or a size field while active: the
    // shape and filter follow at the next contacts step (an inactive collider reads them all when
    // it comes back).
    void FieldsChanged();

    // The authored fields every collider has, for the Describe of each kind.
    template <class C>
    static void DescribeCommon(scene::FieldsOf<C>& f, bool withTrigger = true);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape's world dimensions for a world scale of its object, in a form the collider
    // compares between frames (the shape is resized only when they change).
    virtual glm::vec4 ShapeSize(const glm::vec3& worldScale) const = 0;
    virtual std::unique_ptr<btConvexShape> CreateShape() const = 0;
    virtual void ResizeShape(btConvexShape& shape, const glm::vec4& size) const = 0;
    // The shape's rotation in the world: its object's, unless the kind keeps itself upright.
    virtual glm::quat ShapeRotation(const WorldPose& pose) const { return pose.rotation; }

    PhysicsWorld* physics() const { return physics_; }
    btCollisionObject* body() const { return body_.get(); }
    btConvexShape* shape() const { return shape_.get(); }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class PairBook;

    // What bringing the Bullet object up to date changed.
    enum class Sync { Unchanged, Moved, Refiltered };
    Sync SyncBody();
    void OnTransformChanged() override;
    void CreateBody();
    int filterGroup() const { return static_cast<int>(1u << static_cast<unsigned>(layer_)); }
    int filterMask() const { return static_cast<int>(mask_); }

    PhysicsWorld* physics_ =
        nullptr;  // the world it joined first; it stays for the collider's life
    std::unique_ptr<btConvexShape> shape_;
    std::unique_ptr<btCollisionObject> body_;
    // What the Bullet object was last built from.
    WorldPose pose_;
    glm::vec3 placedCenter_{0.0f};
    glm::vec4 size_{-1.0f};
    int layer_ = -1;
    std::int32_t mask_ = 0;
    bool trigger_ = false;
    // Bookkeeping of the world: registration order (stable across runs), place in its list of
    // active colliders and how many touching pairs name it.
    std::uint32_t serial_ = 0;
    bool registered_ = false;
    std::size_t index_ = 0;
    int contactCount_ = 0;
    // On the world's list of colliders to bring up to date at the next step.
    bool dirty_ = false;
    // The colliders whose proxies the broadphase pairs with this one's now.
    static constexpr std::size_t PARTNER_ROOM = 64;
    std::vector<Collider*> partners_;
};

template <class C>
void Collider::DescribeCommon(scene::FieldsOf<C>& f, bool withTrigger) {
    // The members are Collider's; naming the type lets them convert to members of C.
    f.template Field<glm::vec3>("center", &C::center);
    f.template Field<std::int32_t>("collisionMask", &C::collisionMask);
    if (withTrigger) {
        f.template Field<bool>("isTrigger", &C::isTrigger);
    }
}

}  // namespace engine
