#pragma once

#include "engine/scene/FieldsFwd.h"
#include "game/ui/flow/domain/entity/UIType.h"

namespace engine {
class SceneObject;
}

namespace Tessel::uiFlowController::domain::entity {

// One panel of the scene: its object and the type it is found under.
struct UIData {
    engine::SceneObject* UIGO = nullptr;
    entity::UIType UIType = entity::UIType::start;

    static void Describe(engine::scene::FieldsOf<UIData>& f);
};

}  // namespace Tessel::uiFlowController::domain::entity
