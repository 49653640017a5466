/*
 * Fills an array of numbers from the facade or from a decoded file, in the order of KEYS, so that
 * an index means the same key in both and two results can be compared by position.
 */
#include "game/autopilot/SavedProgress.h"

#include <nlohmann/json.hpp>

#include "game/persistence/KeyCase.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/StoreContent.h"

SavedProgress SavedProgress::FromFacade(const SaveLoadManager& facade) {
    SavedProgress progress;
    for (std::size_t i = 0; i < KEYS.size(); ++i) {
        progress.values[i] = facade.Number(SavedKeys::Of(KEYS[i]));
    }
    return progress;
}

SavedProgress SavedProgress::FromFile(const StoreContent& file, const SaveLoadManager& facade) {
    SavedProgress progress;
    for (std::size_t i = 0; i < KEYS.size(); ++i) {
        const StoreValue* value = file.entries.Find(LowerCaseKey(KEYS[i]));
        if (value != nullptr && value->kind == StoreValue::Kind::Int) {
            progress.values[i] = value->number;
        } else {
            // A missing entry and one of another kind both end here; a key without a default gives
            // 0.
            progress.values[i] = facade.DefaultOf(KEYS[i]).value_or(StoreValue::Int(0)).number;
        }
    }
    return progress;
}

std::size_t SavedProgress::FirstDifference(const SavedProgress& other) const {
    std::size_t i = 0;
    // The bound is tested first, so equal arrays stop at KEYS.size() without reading past the end.
    while (i < KEYS.size() && values[i] == other.values[i]) {
        ++i;
    }
    return i;
}

std::string SavedProgress::Json() const {
    // The ordered type keeps the keys in the order of KEYS, where the plain json type would sort
    // them.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < KEYS.size(); ++i) {
        json[std::string(KEYS[i])] = values[i];
    }
    return json.dump();
}
