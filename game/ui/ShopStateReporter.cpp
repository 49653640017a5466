#include "game/ui/ShopStateReporter.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "game/ui/flow/config/UICollection.h"

void ShopStateReporter::Describe(engine::scene::FieldsOf<ShopStateReporter>& f) {
    f.Receive("uICollection", &ShopStateReporter::uICollection);
}

void ShopStateReporter::ReportState(nlohmann::json& state) const {
    // Read from the same table the panel flow shows it by, so the two cannot disagree; a scene
    // without a shop entry reports the shop as not showing.
    bool shown = false;
    for (const auto& data : uICollection->UIDatas()) {
        if (data.UIType == UIType::shop && data.UIGO != nullptr) {
            shown = shown || data.UIGO->activeInHierarchy();
        }
    }
    state["shop"] = {{"shown", shown}};
}
