#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}

// Spins an object about one of its own axes for ever at `speed` degrees per second, one way or
// the other (`rotationType`): a windmill, a turning sign. The object's other two world Euler
// angles are added on every turn as well, so an upright object spins cleanly.
class RotateInPlaceOnAxis : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<RotateInPlaceOnAxis>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;

private:
    engine::Transform* trans = nullptr;
    float speed = 0.0f;
    Axis axis = Axis::x;
    RotationType rotationType = RotationType::clockwise;
};
