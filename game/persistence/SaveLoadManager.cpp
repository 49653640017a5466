/*
 * Gives the game named properties over the process-wide PreferenceStore. The getters read the
 * store on each call and supply the default for a key not yet stored; the setters change only the
 * store's map, and Save writes the file. Some defaults are constants, others come from the
 * settings objects the scene binds, so those must be in place before the getters run. Start,
 * Update and OnDestroy pass the scene's life cycle on to the store.
 */
#include "game/persistence/SaveLoadManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/StoreJson.h"

void SaveLoadManager::Describe(engine::scene::FieldsOf<SaveLoadManager>& f) {
    f.Field("bridge1DSSO", &SaveLoadManager::bridge1DSSO)
        .Field("bridge2DSSO", &SaveLoadManager::bridge2DSSO)
        .Receive("jewelryBaseSettingsSO", &SaveLoadManager::jewelryBaseSettingsSO);
}

// BridgeOneRem, BridgeTwoRem and DefaultOf use these pointers without a null check, so scene data
// that leaves one out is reported here.
void SaveLoadManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (bridge1DSSO == nullptr) {
        check.Error("bridge1DSSO", "must name the first gate's ExpandDSSO");
    }
    if (bridge2DSSO == nullptr) {
        check.Error("bridge2DSSO", "must name the second gate's ExpandDSSO");
    }
}

std::int32_t SaveLoadManager::Coin() const {
    return Store().GetInt(COIN, 0);
}
void SaveLoadManager::Coin(std::int32_t value) {
    Store().SetInt(COIN, value);
}
std::int32_t SaveLoadManager::Jsp() const {
    return Store().GetInt(JSP, 0);
}
void SaveLoadManager::Jsp(std::int32_t value) {
    Store().SetInt(JSP, value);
}
std::int32_t SaveLoadManager::Qrz() const {
    return Store().GetInt(QRZ, 0);
}
void SaveLoadManager::Qrz(std::int32_t value) {
    Store().SetInt(QRZ, value);
}
std::int32_t SaveLoadManager::Lap() const {
    return Store().GetInt(LAP, 0);
}
void SaveLoadManager::Lap(std::int32_t value) {
    Store().SetInt(LAP, value);
}

// The default is worked out on every call, even when a value is stored, so jewelryBaseSettingsSO
// must be set. If jspReq() is 20, this gives 20 until something is stored; after JspRem(0) it
// gives 0.
std::int32_t SaveLoadManager::JspRem() const {
    return Store().GetInt(JSPREM, jewelryBaseSettingsSO->jspReq());
}
void SaveLoadManager::JspRem(std::int32_t value) {
    Store().SetInt(JSPREM, value);
}
std::int32_t SaveLoadManager::QrzRem() const {
    return Store().GetInt(QRZREM, jewelryBaseSettingsSO->qrzReq());
}
void SaveLoadManager::QrzRem(std::int32_t value) {
    Store().SetInt(QRZREM, value);
}
std::int32_t SaveLoadManager::LapRem() const {
    return Store().GetInt(LAPREM, jewelryBaseSettingsSO->lapReq());
}
void SaveLoadManager::LapRem(std::int32_t value) {
    Store().SetInt(LAPREM, value);
}

std::int32_t SaveLoadManager::BackpackUpgradeLevel() const {
    return Store().GetInt(BACKPACK_UPGRADE_LEVEL, 0);
}
void SaveLoadManager::BackpackUpgradeLevel(std::int32_t value) {
    Store().SetInt(BACKPACK_UPGRADE_LEVEL, value);
}
std::int32_t SaveLoadManager::MagnetUpgradeLevel() const {
    return Store().GetInt(MAGNET_UPGRADE_LEVEL, 0);
}
void SaveLoadManager::MagnetUpgradeLevel(std::int32_t value) {
    Store().SetInt(MAGNET_UPGRADE_LEVEL, value);
}

// Until a remainder is stored, the whole base cost is still to be paid. A stored 0 is a value like
// any other and does not bring the base cost back.
std::int32_t SaveLoadManager::BridgeOneRem() const {
    return Store().GetInt(BRIDGE_1_REM, bridge1DSSO->BaseCost());
}
void SaveLoadManager::BridgeOneRem(std::int32_t value) {
    Store().SetInt(BRIDGE_1_REM, value);
}
std::int32_t SaveLoadManager::BridgeTwoRem() const {
    return Store().GetInt(BRIDGE_2_REM, bridge2DSSO->BaseCost());
}
void SaveLoadManager::BridgeTwoRem(std::int32_t value) {
    Store().SetInt(BRIDGE_2_REM, value);
}

// Levels count from 1, unlike the upgrade levels, which start at 0.
std::int32_t SaveLoadManager::PlayerLevel() const {
    return Store().GetInt(PLAYER_LVL, 1);
}
void SaveLoadManager::PlayerLevel(std::int32_t value) {
    Store().SetInt(PLAYER_LVL, value);
}
std::int32_t SaveLoadManager::PlayerXp() const {
    return Store().GetInt(PLAYER_XP, 0);
}
void SaveLoadManager::PlayerXp(std::int32_t value) {
    Store().SetInt(PLAYER_XP, value);
}

bool SaveLoadManager::Sound() const {
    return Store().GetBool(SOUND, true);
}
void SaveLoadManager::Sound(bool value) {
    Store().SetBool(SOUND, value);
}
bool SaveLoadManager::Joystick() const {
    return Store().GetBool(JOYSTICK, true);
}
void SaveLoadManager::Joystick(bool value) {
    Store().SetBool(JOYSTICK, value);
}

// Repeats the defaults of the getters above for callers that have only a key. The two must be
// changed together, or a reported default will differ from what the game reads. An unknown key
// gives nullopt.
std::optional<StoreValue> SaveLoadManager::DefaultOf(std::string_view key) const {
    const auto lower = LowerCaseKey(key);
    // Both sides are lower-cased, so a key matches in the game's spelling and in the store's.
    const auto is = [&lower](std::string_view name) { return lower == LowerCaseKey(name); };
    for (const auto name :
         {COIN, JSP, QRZ, LAP, BACKPACK_UPGRADE_LEVEL, MAGNET_UPGRADE_LEVEL, PLAYER_XP}) {
        if (is(name)) {
            return StoreValue::Int(0);
        }
    }
    if (is(PLAYER_LVL)) {
        return StoreValue::Int(1);
    }
    if (is(SOUND) || is(JOYSTICK)) {
        return StoreValue::Bool(true);
    }
    if (is(JSPREM)) {
        return StoreValue::Int(jewelryBaseSettingsSO->jspReq());
    }
    if (is(QRZREM)) {
        return StoreValue::Int(jewelryBaseSettingsSO->qrzReq());
    }
    if (is(LAPREM)) {
        return StoreValue::Int(jewelryBaseSettingsSO->lapReq());
    }
    if (is(BRIDGE_1_REM)) {
        return StoreValue::Int(bridge1DSSO->BaseCost());
    }
    if (is(BRIDGE_2_REM)) {
        return StoreValue::Int(bridge2DSSO->BaseCost());
    }
    return std::nullopt;
}

bool SaveLoadManager::Save() {
    return Store().Save();
}

// Taking the stamp and entries loads the file if nothing has done so yet.
void SaveLoadManager::ReportState(nlohmann::json& state) const {
    PreferenceStore& store = Store();
    state["store"] = {{"file", store.FilePath().string()},
                      {"stamp", store.Stamp()},
                      {"entries", StoreJson::Entries(store.Entries())}};
}

// The store begins with automatic saving on. This turns it off, so Update and OnDestroy write
// nothing unless AutoSave is called again with true. The call also loads the file.
void SaveLoadManager::Start() {
    Store().AutoSave(false, 0);
}

// Unscaled time keeps the save interval in real seconds when the game is slowed or paused.
void SaveLoadManager::Update() {
    Store().AdvanceRealTime(time().unscaledDeltaTime());
}

void SaveLoadManager::OnDestroy() {
    // A store never taken has nothing to save, and taking it now could only fail again.
    if (store_ != nullptr) {
        store_->Shutdown();
    }
}

// Takes the store on first use and keeps the pointer, which stays valid because Instance never
// destroys a store while the process runs. If Instance throws, store_ stays null and the next call
// tries again.
PreferenceStore& SaveLoadManager::Store() const {
    if (store_ == nullptr) {
        store_ = &PreferenceStore::Instance();
    }
    return *store_;
}
