/*
 * Backs a collider with a Bullet sphere whose radius follows the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void SphereCollider::Describe(scene::FieldsOf<SphereCollider>& f) {
    DescribeCommon(f);
    f.Field("radius", &SphereCollider::radius);
}

void SphereCollider::CheckSceneData(scene::DataCheck& check) const {
    // The negated comparison reports a NaN radius too; zero passes.
    if (!(radius >= 0.0f)) {
        check.Error("radius", "must be 0 or more");
    }
}

glm::vec4 SphereCollider::ShapeSize(const glm::vec3& worldScale) const {
    // Absolute values make a mirrored axis count by its size: radius 0.5 at scale (1, -3, 2) gives
    // 1.5.
    const glm::vec3 s = glm::abs(worldScale);
    return {radius * std::max({s.x, s.y, s.z}), 0.0f, 0.0f, 0.0f};
}

std::unique_ptr<btConvexShape> SphereCollider::CreateShape() const {
    return std::make_unique<btSphereShape>(radius);
}

// Reads size.x alone, the one component ShapeSize fills.
void SphereCollider::ResizeShape(btConvexShape& shape, const glm::vec4& size) const {
    static_cast<btSphereShape&>(shape).setUnscaledRadius(size.x);
}

}  // namespace engine
