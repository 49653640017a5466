/*
 * Keeps a tree of local poses and works out world poses from them on demand. Cache fills the kept
 * matrix, rotation and scale, climbing to the parents first, while setters write through Assign,
 * where a real change sends Invalidate down the children to drop kept poses and tell armed
 * watchers. World setters first turn their value into a local one through the parent's world pose.
 * Both walks rely on cached_ and armed_ being up on a transform only while they are up on its
 * parent, which lets them stop early.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformWatcher.h"

namespace engine {
namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which the next step turns into 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // fmod can give 360 for values just below a multiple of it after rounding.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // For R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2)/R(2,2) give y, R(1,0)/R(1,1) give z.
    // glm matrices are column-major: m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // From about 89.2 degrees of pitch, cos x is close to 0 and the elements used here for y and z
    // nearly vanish. The other branch leaves z at 0 and gives the whole remaining turn to y, read
    // from the first column, which is (cos y, 0, -sin y) when z is 0.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    Assign(localRotation_, QuatFromEuler(degrees));
}

void Transform::Cache() const {
    // The same products, in the same order, as composing from the root down on every call.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    // Scaling the rotation's columns applies scale first, then rotation, then translation.
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f),
                          glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_ != nullptr) {
        // The recursion ends at the first parent that is already cached, since those above it are
        // cached too.
        if (!parent_->cached_) {
            parent_->Cache();
        }
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    cached_ = true;
}

void Transform::Invalidate() {
    cached_ = false;
    if (armed_) {
        // Lowered before the calls, so further changes stay silent until the next Arm.
        armed_ = false;
        // The link is read after the call, so a watcher must not remove itself from inside it:
        // RemoveWatcher clears that link and the rest would go untold.
        for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_) {
            w->OnTransformChanged();
        }
    }
    for (Transform* child : children_) {
        // A child with both flags down has nothing kept or armed beneath it, so its whole subtree
        // is skipped.
        if (child->cached_ || child->armed_) {
            child->Invalidate();
        }
    }
}

// Neither reads nor lowers armed_, and leaves the children out.
void Transform::TellWatchers() {
    for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_) {
        w->OnTransformChanged();
    }
}

// Parents are armed as well, because Invalidate reaches a transform only through flags that are up
// on the way down.
void Transform::Arm() {
    for (Transform* t = this; t != nullptr && !t->armed_; t = t->parent_) {
        t->armed_ = true;
    }
}

// The list runs through the watchers themselves, so a watcher can be on one transform's list at a
// time and must be removed before it is destroyed.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Walking the links rather than the watchers lets the head be unlinked like the others; an
    // unknown watcher changes nothing.
    for (TransformWatcher** w = &watchers_; *w != nullptr; w = &(*w)->nextWatcher_) {
        if (*w == &watcher) {
            *w = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            return;
        }
    }
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (!cached_) {
        Cache();
    }
    return world_;
}

glm::vec3 Transform::position() const {
    // Goes through the parent's matrix, so reading a position does not fill this transform's own
    // cache.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    Assign(localPosition_, parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    if (!cached_) {
        Cache();
    }
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    Assign(localRotation_,
           parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q);
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuat(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuatFromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    if (!cached_) {
        Cache();
    }
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view path) {
    if (path == ".") {
        return this;
    }
    if (path.rfind("./", 0) == 0) {
        path.remove_prefix(2);
    }
    Transform* current = this;
    std::size_t start = 0;
    while (start < path.size()) {
        // For "Model/Pickaxe" the first pass takes 0 to 5 and the second 6 to 13; min turns a
        // missing slash into the end of the path.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->owner_.name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        start = end + 1;
    }
    return current;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        // The local pose is untouched, but without the parent it now means a different world pose.
        Changed();
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Moving under a descendant would close a loop, and the walks up parent_ would not end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // Read before the move, while the old parent still defines the world pose.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    owner_.scene().Reparent(*this, parent);
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1);
        // A world scale of 6 under a parent scale of 2 becomes 3; a parent axis of 0 gives 0
        // instead of a division by zero.
        Assign(localScale_, glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
}

}  // namespace engine
