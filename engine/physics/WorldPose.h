#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

// Where a transform is in the world: position, rotation and the scale of its axes (the product of
// the local scales up the hierarchy, as lossyScale gives).
struct WorldPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    bool operator==(const WorldPose&) const = default;

    // The world position of a point given in the transform's own space.
    glm::vec3 PointToWorld(const glm::vec3& local) const {
        return position + rotation * (scale * local);
    }
};

// The world pose of a transform, in one walk up its parents.
WorldPose WorldPoseOf(const Transform& transform);

}  // namespace engine
