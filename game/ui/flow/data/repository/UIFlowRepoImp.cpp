/*
 * Turns a panel type into a scene object and switches that object on or off. Showing or hiding one
 * type goes through a lookup that insists on exactly one entry with a live object, and throws
 * before the switch otherwise. Hiding all walks the table directly instead, so types that appear
 * twice are no obstacle there. Both ways end in the same helper, which keeps the trace in step
 * with the switches.
 */
#include "game/ui/flow/data/repository/UIFlowRepoImp.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/InvalidOperationError.h"
#include "game/ui/flow/config/UICollection.h"
#include "game/ui/flow/domain/exception/NoUIDataOfUITypeFoundException.h"

namespace Tessel::uiFlowController::data::repository {
namespace {

using domain::entity::UIData;
using domain::entity::UIType;

void SetShown(engine::SceneObject& panel, UIType uiType, bool shown) {
    panel.SetActive(shown);
    // The JSON is built only while tracing is on, so an untraced switch costs no string work.
    if (engine::Trace::Enabled()) {
        engine::JsonText body;
        body.BeginObject().Key("type").String(engine::EnumName(uiType)).Key("shown").Bool(shown);
        engine::Trace::Emit("panel", body.EndObject());
    }
}

}  // namespace

const UIData& UIFlowRepoImp::FindUIData(UIType uiType) const {
    const UIData* found = nullptr;
    int matches = 0;
    for (const UIData& data : _uiCollection->UIDatas()) {
        if (data.UIType == uiType) {
            // Keeps the first match but goes on counting, so that the error for doubled entries
            // can give their number.
            found = matches == 0 ? &data : found;
            ++matches;
        }
    }
    if (matches == 0) {
        throw engine::ui::InvalidOperationError(
            "Sequence contains no matching element: UICollection has no UIData of type " +
            std::string(engine::EnumName(uiType)));
    }
    if (matches > 1) {
        throw engine::ui::InvalidOperationError(
            "Sequence contains more than one matching element: UICollection has " +
            std::to_string(matches) + " UIData of type " + std::string(engine::EnumName(uiType)));
    }
    // Runs after both count checks, which guarantee that `found` points at an entry here.
    if (found->UIGO == nullptr || found->UIGO->destroyed()) {
        throw domain::exception::NoUIDataOfUITypeFoundException(uiType);
    }
    return *found;
}

void UIFlowRepoImp::Show(UIType uiType) {
    SetShown(*FindUIData(uiType).UIGO, uiType, true);
}

void UIFlowRepoImp::Hide(UIType uiType) {
    SetShown(*FindUIData(uiType).UIGO, uiType, false);
}

void UIFlowRepoImp::HideAll() {
    for (const UIData& data : _uiCollection->UIDatas()) {
        // Each entry is tested just before its own switch, so when the third has no object the
        // first two are already hidden as this throws.
        if (data.UIGO == nullptr || data.UIGO->destroyed()) {
            throw domain::exception::NoUIDataOfUITypeFoundException(data.UIType);
        }
        SetShown(*data.UIGO, data.UIType, false);
    }
}

}  // namespace Tessel::uiFlowController::data::repository
