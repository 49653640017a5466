/*
 * Exposes the panel table to scene data and, when that data is checked, warns of each entry whose
 * panel pointer is null.
 */
#include "game/ui/flow/config/UICollection.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace Tessel::uiFlowController::config {

void UICollection::Describe(engine::scene::FieldsOf<UICollection>& f) {
    f.Field("UIDatas", &UICollection::uiDatas);
}

void UICollection::CheckSceneData(engine::scene::DataCheck& check) const {
    for (std::size_t i = 0; i < uiDatas.size(); ++i) {
        if (uiDatas[i].UIGO == nullptr) {
            // The warning's path carries the entry's zero-based index, so a null third entry is
            // reported at UIDatas[2].UIGO.
            check.Warning("UIDatas[" + std::to_string(i) + "].UIGO",
                          "no panel for the type " +
                              std::string(engine::EnumName(uiDatas[i].UIType)) +
                              " (showing or hiding it fails)");
        }
    }
}

}  // namespace Tessel::uiFlowController::config
