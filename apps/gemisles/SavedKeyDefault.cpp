#include "apps/gemisles/SavedKeyDefault.h"

#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/player/MinerResume.h"
#include "game/progression/GameFigures.h"
#include "game/ui/FirstMoveHint.h"
#include "game/ui/FirstPlayGuide.h"

namespace gemisles {

std::optional<StoreValue> SavedKeyDefault(std::string_view key) {
    // Composed but never started, so nothing touches the saved progress.
    engine::Runtime runtime(GameRegistry());
    runtime.CheckScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json");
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
    // The first-move hint, the first-play guide, the miner's place and the game's figures keep
    // their own keys beside the progress; a place never saved is the start, at the first island's
    // middle, and figures never saved count from 0.
    if (LowerCaseKey(key) == LowerCaseKey(FirstMoveHint::HINT_DONE)) {
        return StoreValue::Bool(false);
    }
    if (LowerCaseKey(key) == LowerCaseKey(FirstPlayGuide::GUIDE_DONE)) {
        return StoreValue::Int(0);
    }
    if (LowerCaseKey(key) == LowerCaseKey(MinerResume::MINER_X) ||
        LowerCaseKey(key) == LowerCaseKey(MinerResume::MINER_Z) ||
        LowerCaseKey(key) == LowerCaseKey(GameFigures::TIME_PLAYED) ||
        LowerCaseKey(key) == LowerCaseKey(GameFigures::STONES_MINED) ||
        LowerCaseKey(key) == LowerCaseKey(GameFigures::COINS_EARNED)) {
        return StoreValue::Int(0);
    }
    return std::nullopt;
}

const std::vector<std::string_view>& SavedKeyNames() {
    using Keys = SaveLoadManager;
    static const std::vector<std::string_view> names = {Keys::COIN,
                                                        Keys::JSP,
                                                        Keys::QRZ,
                                                        Keys::LAP,
                                                        Keys::JSPREM,
                                                        Keys::QRZREM,
                                                        Keys::LAPREM,
                                                        Keys::BACKPACK_UPGRADE_LEVEL,
                                                        Keys::MAGNET_UPGRADE_LEVEL,
                                                        Keys::BRIDGE_1_REM,
                                                        Keys::BRIDGE_2_REM,
                                                        Keys::PLAYER_LVL,
                                                        Keys::PLAYER_XP,
                                                        Keys::SOUND,
                                                        Keys::JOYSTICK,
                                                        Keys::MUSIC,
                                                        Keys::VIBRATION,
                                                        FirstMoveHint::HINT_DONE,
                                                        FirstPlayGuide::GUIDE_DONE,
                                                        MinerResume::MINER_X,
                                                        MinerResume::MINER_Z,
                                                        GameFigures::TIME_PLAYED,
                                                        GameFigures::STONES_MINED,
                                                        GameFigures::COINS_EARNED};
    return names;
}

SavedValueRange RangeOfSavedKey(std::string_view key, std::int32_t byDefault) {
    const auto lower = LowerCaseKey(key);
    const auto is = [&lower](std::string_view name) { return lower == LowerCaseKey(name); };
    if (is(SaveLoadManager::PLAYER_LVL)) {
        return {1, std::numeric_limits<std::int32_t>::max()};
    }
    // A place, in centimetres either way from the world's middle.
    if (is(MinerResume::MINER_X) || is(MinerResume::MINER_Z)) {
        return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    }
    // One bit a step of the guide.
    if (is(FirstPlayGuide::GUIDE_DONE)) {
        return {0, FirstPlayGuide::ALL_DONE};
    }
    for (const auto remainder :
         {SaveLoadManager::JSPREM, SaveLoadManager::QRZREM, SaveLoadManager::LAPREM,
          SaveLoadManager::BRIDGE_1_REM, SaveLoadManager::BRIDGE_2_REM}) {
        if (is(remainder)) {
            return {0, byDefault};
        }
    }
    return {0, std::numeric_limits<std::int32_t>::max()};
}

}  // namespace gemisles
