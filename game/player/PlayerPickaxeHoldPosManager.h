#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Transform;
}

// The two poses of the pickaxe in the miner's hand: hitting and normal (local position and local
// Euler angles in degrees of the holding transform).
class PlayerPickaxeHoldPosManager : public engine::Component {
public:
    void ChangeToHitPos();
    void ChangeToNormalPos();
    static void Describe(engine::scene::FieldsOf<PlayerPickaxeHoldPosManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    engine::Transform* posTrans = nullptr;
    glm::vec3 posHit{0.0f};     // posTrans's local position while hitting
    glm::vec3 rotHit{0.0f};     // local Euler angles, degrees, while hitting
    glm::vec3 posNoraml{0.0f};  // local position otherwise
    glm::vec3 rotNormal{0.0f};  // local Euler angles, degrees, otherwise
};
