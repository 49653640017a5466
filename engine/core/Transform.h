#pragma once

#include <cstddef>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class TransformWatcher;

// Position, rotation and scale of a scene object, relative to its parent. Euler angles are in
// degrees, applied about z, then x, then y; a heading (yaw) of 0 faces +z and 90 faces +x.
// The world pose (matrix, rotation, lossy scale) is kept once worked out, until this transform or
// a parent changes; a setter given the value already held changes nothing.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    // Local pose.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) { Assign(localPosition_, p); }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) { Assign(localRotation_, q); }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) { Assign(localScale_, s); }

    // World pose.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The product of the local scales up the hierarchy, axis by axis, ignoring rotations: exact
    // when no non-uniform parent is turned against its child.
    glm::vec3 lossyScale() const;
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy. With worldPositionStays the object keeps its world position, rotation and
    // scale under the new parent: each axis of its lossy scale is divided by the new parent's.
    // It looks the same when the scales on the way are uniform or its axes line up with the
    // parent's; under a non-uniform parent turned against it, the factors are kept but the
    // parent's stretch falls across its axes. A parent with a scale factor of 0 holds no world
    // pose. Otherwise its local pose is kept. A null parent moves it to the scene root.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Room for `count` children in all, for an anchor that will take many in play.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    bool IsChildOf(const Transform& ancestor) const;
    // The descendant at a path of child names ("Model/Pickaxe"); "" or "." is this transform and a
    // leading "./" is allowed. Null when a name is missing; the first child of a name wins.
    Transform* Find(std::string_view path);
    Transform& root();

    // Change watching (colliders keep their bodies in step this way). A watcher is told of the
    // first change of this transform or a parent after each Arm; Arm when the pose has been read.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    void Arm();

private:
    friend class Scene;
    friend class SceneObject;
    void DetachFromParent();
    // Tells this transform's own watchers that something of its object they read has changed.
    void TellWatchers();
    // Writes a pose field; a change (to the bit) drops the kept world poses below and tells the
    // watchers.
    template <class T>
    void Assign(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) != 0) {
            field = value;
            Changed();
        }
    }
    void Changed() {
        if (cached_ || armed_) {
            Invalidate();
        }
    }
    void Invalidate();
    // Works out the kept world pose (the parents' first).
    void Cache() const;

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // Both flags hold only while they hold for the parent too, so a change stops where it finds
    // both down.
    mutable bool cached_ = false;  // the world pose below is good
    bool armed_ = false;           // a change must be told to the watchers here and below
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    TransformWatcher* watchers_ = nullptr;
};

// Rotation conversions in the engine's Euler convention (degrees, z then x then y).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
