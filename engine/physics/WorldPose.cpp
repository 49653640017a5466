#include "engine/physics/WorldPose.h"

#include "engine/core/Transform.h"

namespace engine {

WorldPose WorldPoseOf(const Transform& transform) {
    WorldPose pose;
    pose.position = transform.localPosition();
    pose.rotation = transform.localRotation();
    pose.scale = transform.localScale();
    // Composing from the object upwards: each parent takes the pose so far into its own space.
    for (const Transform* parent = transform.parent(); parent != nullptr;
         parent = parent->parent()) {
        pose.position = parent->localPosition() +
                        parent->localRotation() * (parent->localScale() * pose.position);
        pose.rotation = parent->localRotation() * pose.rotation;
        pose.scale = parent->localScale() * pose.scale;
    }
    return pose;
}

}  // namespace engine
