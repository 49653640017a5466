/*
 * Names a panel entry's two members, its object and its type, for the scene field system.
 */
#include "game/ui/flow/domain/entity/UIData.h"

#include "engine/scene/Fields.h"

namespace Tessel::uiFlowController::domain::entity {

void UIData::Describe(engine::scene::FieldsOf<UIData>& f) {
    f.Field("UIGO", &UIData::UIGO).Field("UIType", &UIData::UIType);
}

}  // namespace Tessel::uiFlowController::domain::entity
