/*
 * Describes and checks the capsule's scene fields and turns them, with the object's world scale,
 * into the size its Bullet shape is given. CapsuleSize packs that size into a vec4 as radius, half
 * the straight part and axis, and ResizeShape unpacks it in the same order, so the two must change
 * together.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/SizedCapsuleShape.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void CapsuleCollider::Describe(scene::FieldsOf<CapsuleCollider>& f) {
    DescribeCommon(f);
    f.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::CheckSceneData(scene::DataCheck& check) const {
    // Written as a negated comparison so that NaN is reported too.
    if (!(radius >= 0.0f)) {
        check.Error("radius", "must be 0 or more");
    }
    if (!(height >= 0.0f)) {
        check.Error("height", "must be 0 or more");
    }
    if (direction < 0 || direction > 2) {
        check.Error("direction", "must be 0 (x), 1 (y) or 2 (z)");
    }
}

glm::vec4 CapsuleCollider::CapsuleSize(float radius, float height, int axis,
                                       const glm::vec3& worldScale) {
    const glm::vec3 s = glm::abs(worldScale);
    // The larger scale across the axis sets the radius. With radius 0.5, height 2, axis 1 and
    // scale (1, 2, 3), r is 1.5 and the half straight part is 2 - 1.5 = 0.5.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = radius * across;
    // A capsule shorter than its two caps is a ball.
    const float halfStraight = std::max(0.5f * height * s[axis] - r, 0.0f);
    return {r, halfStraight, static_cast<float>(axis), 0.0f};
}

glm::vec4 CapsuleCollider::ShapeSize(const glm::vec3& worldScale) const {
    // The clamp keeps the axis a valid vector index even when direction is out of range.
    return CapsuleSize(radius, height, std::clamp(direction, 0, 2), worldScale);
}

std::unique_ptr<btConvexShape> CapsuleCollider::CreateShape() const {
    return std::make_unique<physics::SizedCapsuleShape>();
}

void CapsuleCollider::ResizeShape(btConvexShape& shape, const glm::vec4& size) const {
    static_cast<physics::SizedCapsuleShape&>(shape).Resize(size.x, size.y,
                                                           static_cast<int>(size.z));
}

}  // namespace engine
