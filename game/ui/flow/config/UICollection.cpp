/*
 * Describes the panel table to the scene field system, with the private `uiDatas` named "UIDatas".
 */
#include "game/ui/flow/config/UICollection.h"

#include "engine/scene/Fields.h"

namespace Tessel::uiFlowController::config {

void UICollection::Describe(engine::scene::FieldsOf<UICollection>& f) {
    f.Field("UIDatas", &UICollection::uiDatas);
}

}  // namespace Tessel::uiFlowController::config
