#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// Patrols a list of points for ever, in order and from the last back to the first, at `speed`
// units per second: a boat or a fish going round the islands. The points are where the marker
// objects stand when the component starts; a patrol without points stays where it is.
class MoveTowardPositions : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<MoveTowardPositions>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;

private:
    void MoveTween_OnComplete();

    engine::Transform* trans = nullptr;
    std::vector<engine::Transform*> positionTransforms;
    std::int32_t speed = 0;
    engine::tween::Ease ease = engine::tween::DEFAULT_EASE;

    std::vector<glm::vec3> positions;  // world points, copied at start
    std::size_t i = 0;                 // the point moved to now
    engine::tween::Tween moveTween;
};
