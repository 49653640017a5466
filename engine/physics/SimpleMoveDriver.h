#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class CharacterController;

// Walks its object's character controller every frame, for samples and tuning: at `velocity`
// (units per second) plus the joystick's stick times `stickSpeed` (horizontal on x, vertical on z).
class SimpleMoveDriver : public Component {
public:
    glm::vec3 velocity{0.0f};
    float stickSpeed = 0.0f;

    static void Describe(scene::FieldsOf<SimpleMoveDriver>& f);
    // It moves the CharacterController on its own object.
    void CheckSceneData(scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    CharacterController* controller_ = nullptr;
};

}  // namespace engine
