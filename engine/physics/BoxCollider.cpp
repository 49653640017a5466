#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine {
namespace {

// Resizes Bullet's box in place (zero extents included), so that a scaling object costs no
// allocation. The box has no margin: Bullet would round its edges by it, and queries here need the
// box the scene describes.
void Resize(btBoxShape& box, const btVector3& halfExtents) {
    box.setMargin(0);
    box.setImplicitShapeDimensions(halfExtents);
}

}  // namespace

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
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
}

void BoxCollider::ResizeShape(btConvexShape& shape, const glm::vec4& halfExtents) const {
    Resize(static_cast<btBoxShape&>(shape), btVector3(halfExtents.x, halfExtents.y, halfExtents.z));
}

}  // namespace engine
