/*
 * Checks at load that each panel type a component shows or hides has exactly one entry in its
 * scene, with an object to show. It gathers the scene's collections once, then counts the matches
 * for each type. A scene without any collection is passed over with no error.
 */
#include "game/ui/flow/config/ShownPanels.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "game/ui/flow/config/UICollection.h"

namespace Tessel::uiFlowController::config {

void CheckShownPanels(engine::scene::DataCheck& check, const engine::Component& writer,
                      std::span<const domain::entity::UIType> types) {
    std::vector<const UICollection*> collections;
    writer.gameObject().scene().ForEachObject([&](const engine::SceneObject& object) {
        for (const auto* c : object.GetComponents<UICollection>()) {
            collections.push_back(c);
        }
    });
    if (collections.empty()) {
        return;
    }
    for (domain::entity::UIType type : types) {
        // The count runs across all collections, so one entry in each of two collections gives 2
        // and is reported as a duplicate.
        int entries = 0;
        const domain::entity::UIData* found = nullptr;
        for (const UICollection* c : collections) {
            for (const domain::entity::UIData& data : c->UIDatas()) {
                if (data.UIType == type) {
                    // The count is compared before it is raised, so `found` keeps the first match
                    // while later ones only add to the count.
                    found = entries++ == 0 ? &data : found;
                }
            }
        }
        const std::string name(engine::EnumName(type));
        if (entries == 0) {
            check.Error("", "shows and hides the panel of UIType " + name +
                                ", but no UICollection has a UIData of that type");
        } else if (entries > 1) {
            check.Error("", "shows and hides the panel of UIType " + name +
                                ", but the UICollection has " + std::to_string(entries) +
                                " UIData of that type (expected one)");
        } else if (found->UIGO == nullptr) {
            check.Error(
                "", "shows and hides the panel of UIType " + name + ", whose UIData has no UIGO");
        }
    }
}

}  // namespace Tessel::uiFlowController::config
