#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/SizedBoxShape.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {

void BoxCollider::Describe(scene::FieldsOf<BoxCollider>& f) {
    DescribeCommon(f);
    f.Field("size", &BoxCollider::size);
}

void BoxCollider::CheckSceneData(scene::DataCheck& check) const {
    if (!(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f)) {
        check.Error("size", "every edge length must be 0 or more");
    }
}

glm::vec4 BoxCollider::ShapeSize(const glm::vec3& worldScale) const {
    return {0.5f * size * glm::abs(worldScale), 0.0f};
}

std::unique_ptr<btConvexShape> BoxCollider::CreateShape() const {
    return std::make_unique<physics::SizedBoxShape>();
}

void BoxCollider::ResizeShape(btConvexShape& shape, const glm::vec4& halfExtents) const {
    static_cast<physics::SizedBoxShape&>(shape).Resize(
        btVector3(halfExtents.x, halfExtents.y, halfExtents.z));
}

}  // namespace engine
