#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Transform;
}

// Keeps one object at a fixed offset from another, in world space, every frame: the camera over
// the miner. Rotation is not followed.
class ObjectFollower : public engine::Component {
public:
    engine::Transform* followingTransform = nullptr;
    engine::Transform* followerTransform = nullptr;
    glm::vec3 offset{0.0f};

    static void Describe(engine::scene::FieldsOf<ObjectFollower>& f);
    // Both transforms must be named.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Update() override;
};
