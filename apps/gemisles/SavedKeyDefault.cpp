/*
 * Looks up a saved key's default by composing the main scene and asking the SaveLoadManager found
 * in it. The manager's answer comes first, then the hint's own key, and an unknown key gives
 * nullopt.
 */
#include "apps/gemisles/SavedKeyDefault.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/ui/FirstMoveHint.h"

namespace gemisles {

std::optional<StoreValue> SavedKeyDefault(std::string_view key) {
    // Composed but never started, so nothing touches the saved progress.
    engine::Runtime runtime(GameRegistry());
    runtime.CheckScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json");
    // Points into the scene owned by `runtime`, so it must not be kept beyond this function. The
    // walk does not stop at a match: with several managers, the last one visited is used.
    const SaveLoadManager* manager = nullptr;
    runtime.world().scene().ForEachObject([&manager](engine::SceneObject& object) {
        for (const auto& component : object.components()) {
            if (const auto* found = dynamic_cast<const SaveLoadManager*>(component.get())) {
                manager = found;
            }
        }
    });
    if (manager != nullptr) {
        if (auto value = manager->DefaultOf(key)) {
            return value;
        }
    }
    // The first-move hint keeps its own key beside the progress.
    if (LowerCaseKey(key) == LowerCaseKey(FirstMoveHint::HINT_DONE)) {
        return StoreValue::Bool(false);
    }
    return std::nullopt;
}

}  // namespace gemisles
