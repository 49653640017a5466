#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of edge lengths `size` along its object's axes, scaled by the object's world scale.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    void CheckSceneData(scene::DataCheck& check) const override;
    static void Describe(scene::FieldsOf<BoxCollider>& f);

protected:
    glm::vec4 ShapeSize(const glm::vec3& worldScale) const override;
    std::unique_ptr<btConvexShape> CreateShape() const override;
    void ResizeShape(btConvexShape& shape, const glm::vec4& size) const override;
};

}  // namespace engine
