#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius`, scaled by the largest of its object's world scale factors.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void CheckSceneData(scene::DataCheck& check) const override;
    static void Describe(scene::FieldsOf<SphereCollider>& f);

protected:
    glm::vec4 ShapeSize(const glm::vec3& worldScale) const override;
    std::unique_ptr<btConvexShape> CreateShape() const override;
    void ResizeShape(btConvexShape& shape, const glm::vec4& size) const override;
};

}  // namespace engine
