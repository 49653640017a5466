#include "game/persistence/SaveLoadManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/persistence/KeyCase.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedValueBounds.h"
#include "game/persistence/StoreJson.h"

void SaveLoadManager::Describe(engine::scene::FieldsOf<SaveLoadManager>& f) {
    f.Field("bridge1DSSO", &SaveLoadManager::bridge1DSSO)
        .Field("bridge2DSSO", &SaveLoadManager::bridge2DSSO)
        .Receive("jewelryBaseSettingsSO", &SaveLoadManager::jewelryBaseSettingsSO);
}

void SaveLoadManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (bridge1DSSO == nullptr) {
        check.Error("bridge1DSSO", "must name the first gate's ExpandDSSO");
    }
    if (bridge2DSSO == nullptr) {
        check.Error("bridge2DSSO", "must name the second gate's ExpandDSSO");
    }
}

std::int32_t SaveLoadManager::Coin() const {
    return Held(COIN, Store().GetInt(COIN, 0), 0, SavedValueBounds::MAX_COINS);
}
void SaveLoadManager::Coin(std::int32_t value) {
    Store().SetInt(COIN, value);
}
std::int32_t SaveLoadManager::Jsp() const {
    return Held(JSP, Store().GetInt(JSP, 0), 0, SavedValueBounds::MAX_STONES);
}
void SaveLoadManager::Jsp(std::int32_t value) {
    Store().SetInt(JSP, value);
}
std::int32_t SaveLoadManager::Qrz() const {
    return Held(QRZ, Store().GetInt(QRZ, 0), 0, SavedValueBounds::MAX_STONES);
}
void SaveLoadManager::Qrz(std::int32_t value) {
    Store().SetInt(QRZ, value);
}
std::int32_t SaveLoadManager::Lap() const {
    return Held(LAP, Store().GetInt(LAP, 0), 0, SavedValueBounds::MAX_STONES);
}
void SaveLoadManager::Lap(std::int32_t value) {
    Store().SetInt(LAP, value);
}

std::int32_t SaveLoadManager::JspRem() const {
    const std::int32_t req = jewelryBaseSettingsSO->jspReq();
    return Held(JSPREM, Store().GetInt(JSPREM, req), 0, req);
}
void SaveLoadManager::JspRem(std::int32_t value) {
    Store().SetInt(JSPREM, value);
}
std::int32_t SaveLoadManager::QrzRem() const {
    const std::int32_t req = jewelryBaseSettingsSO->qrzReq();
    return Held(QRZREM, Store().GetInt(QRZREM, req), 0, req);
}
void SaveLoadManager::QrzRem(std::int32_t value) {
    Store().SetInt(QRZREM, value);
}
std::int32_t SaveLoadManager::LapRem() const {
    const std::int32_t req = jewelryBaseSettingsSO->lapReq();
    return Held(LAPREM, Store().GetInt(LAPREM, req), 0, req);
}
void SaveLoadManager::LapRem(std::int32_t value) {
    Store().SetInt(LAPREM, value);
}

std::int32_t SaveLoadManager::BackpackUpgradeLevel() const {
    return Held(BACKPACK_UPGRADE_LEVEL, Store().GetInt(BACKPACK_UPGRADE_LEVEL, 0), 0,
                SavedValueBounds::INT_MOST);
}
void SaveLoadManager::BackpackUpgradeLevel(std::int32_t value) {
    Store().SetInt(BACKPACK_UPGRADE_LEVEL, value);
}
std::int32_t SaveLoadManager::MagnetUpgradeLevel() const {
    return Held(MAGNET_UPGRADE_LEVEL, Store().GetInt(MAGNET_UPGRADE_LEVEL, 0), 0,
                SavedValueBounds::INT_MOST);
}
void SaveLoadManager::MagnetUpgradeLevel(std::int32_t value) {
    Store().SetInt(MAGNET_UPGRADE_LEVEL, value);
}

std::int32_t SaveLoadManager::BridgeOneRem() const {
    const std::int32_t price = bridge1DSSO->BaseCost();
    return Held(BRIDGE_1_REM, Store().GetInt(BRIDGE_1_REM, price), 0, price);
}
void SaveLoadManager::BridgeOneRem(std::int32_t value) {
    Store().SetInt(BRIDGE_1_REM, value);
}
std::int32_t SaveLoadManager::BridgeTwoRem() const {
    const std::int32_t price = bridge2DSSO->BaseCost();
    return Held(BRIDGE_2_REM, Store().GetInt(BRIDGE_2_REM, price), 0, price);
}
void SaveLoadManager::BridgeTwoRem(std::int32_t value) {
    Store().SetInt(BRIDGE_2_REM, value);
}

std::int32_t SaveLoadManager::PlayerLevel() const {
    return Held(PLAYER_LVL, Store().GetInt(PLAYER_LVL, 1), 1, SavedValueBounds::INT_MOST);
}
void SaveLoadManager::PlayerLevel(std::int32_t value) {
    Store().SetInt(PLAYER_LVL, value);
}
std::int32_t SaveLoadManager::PlayerXp() const {
    return Held(PLAYER_XP, Store().GetInt(PLAYER_XP, 0), 0, SavedValueBounds::MAX_XP);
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
bool SaveLoadManager::Music() const {
    return Store().GetBool(MUSIC, true);
}
void SaveLoadManager::Music(bool value) {
    Store().SetBool(MUSIC, value);
}
bool SaveLoadManager::Vibration() const {
    return Store().GetBool(VIBRATION, true);
}
void SaveLoadManager::Vibration(bool value) {
    Store().SetBool(VIBRATION, value);
}

std::int32_t SaveLoadManager::Held(std::string_view key, std::int32_t value, std::int32_t least,
                                   std::int32_t most) const {
    const std::int32_t held = std::clamp(value, least, std::max(least, most));
    if (held != value && Store().HasKey(key)) {
        engine::Log::Warning("saved " + std::string(key) + " of " + std::to_string(value) +
                             " is outside what the game can hold (" + std::to_string(least) +
                             " to " + std::to_string(std::max(least, most)) + "); playing with " +
                             std::to_string(held));
        Store().SetInt(key, held);
    }
    return held;
}

std::optional<StoreValue> SaveLoadManager::DefaultOf(std::string_view key) const {
    const auto lower = LowerCaseKey(key);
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
    if (is(SOUND) || is(JOYSTICK) || is(MUSIC) || is(VIBRATION)) {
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

void SaveLoadManager::ReportState(nlohmann::json& state) const {
    PreferenceStore& store = Store();
    state["store"] = {{"file", store.FilePath().string()},
                      {"stamp", store.Stamp()},
                      {"entries", StoreJson::Entries(store.Entries())}};
}

void SaveLoadManager::Start() {
    Store().AutoSave(false, 0);
}

void SaveLoadManager::Update() {
    Store().AdvanceRealTime(time().unscaledDeltaTime());
}

void SaveLoadManager::OnDestroy() {
    // A store never taken has nothing to save, and taking it now could only fail again.
    if (store_ != nullptr) {
        store_->Shutdown();
    }
}

PreferenceStore& SaveLoadManager::Store() const {
    if (store_ == nullptr) {
        store_ = &PreferenceStore::Instance();
    }
    return *store_;
}
