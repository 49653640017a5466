/*
 * Answers questions about the table of saved keys: a key's default, the names and a key's range. A
 * fixed default comes straight from the table, while a tuned one is asked of the SaveLoadManager
 * in the main scene, which is composed anew for that call. RangeOfSavedKey does not look up the
 * default itself, so the caller passes it in.
 */
#include "apps/gemisles/SavedKeyDefault.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedKeys.h"
#include "game/persistence/SavedValueBounds.h"

namespace gemisles {

std::optional<StoreValue> SavedKeyDefault(std::string_view key) {
    const SavedKey* entry = SavedKeys::Find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->kind == StoreValue::Kind::Bool) {
        // The table keeps a boolean as a number, and anything but 0 is true.
        return StoreValue::Bool(entry->byDefault != 0);
    }
    if (!entry->Tuned()) {
        return StoreValue::Int(entry->byDefault);
    }
    // Composed but never started, so nothing touches the saved progress.
    engine::Runtime runtime(GameRegistry());
    runtime.CheckScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json");
    const SaveLoadManager* manager = nullptr;
    // The pointer found belongs to the runtime's scene, so it must not be kept beyond this call.
    runtime.world().scene().ForEachObject([&manager](engine::SceneObject& object) {
        for (const auto& component : object.components()) {
            if (const auto* found = dynamic_cast<const SaveLoadManager*>(component.get())) {
                manager = found;
            }
        }
    });
    if (manager == nullptr) {
        return std::nullopt;
    }
    return manager->DefaultOf(key);
}

const std::vector<std::string_view>& SavedKeyNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const SavedKey& entry : SavedKeys::ALL) {
            all.push_back(entry.key);
        }
        return all;
    }();
    return names;
}

SavedValueRange RangeOfSavedKey(std::string_view key, std::int32_t byDefault) {
    const SavedKey* entry = SavedKeys::Find(key);
    if (entry == nullptr) {
        return {0, SavedValueBounds::INT_MOST};
    }
    // For a tuned key with a default of 220 the top is 220, whatever the table's own upper bound
    // says.
    return {entry->least, entry->Tuned() ? byDefault : entry->most};
}

}  // namespace gemisles
