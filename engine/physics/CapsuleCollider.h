#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one of its object's axes (`direction` 0 x, 1 y, 2 z): `height` from end to end,
// caps included, and `radius`. Scaling stretches the height by the scale along that axis and the
// radius by the larger of the other two.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    std::int32_t direction = 1;

    void CheckSceneData(scene::DataCheck& check) const override;
    static void Describe(scene::FieldsOf<CapsuleCollider>& f);

    // The capsule's world radius and half straight length for an axis and world scale.
    static glm::vec4 CapsuleSize(float radius, float height, int axis, const glm::vec3& worldScale);

protected:
    glm::vec4 ShapeSize(const glm::vec3& worldScale) const override;
    std::unique_ptr<btConvexShape> CreateShape() const override;
    void ResizeShape(btConvexShape& shape, const glm::vec4& size) const override;
};

}  // namespace engine
