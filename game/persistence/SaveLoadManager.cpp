/*
 * Gives typed access to the saved values on top of the preference store, with the table of saved
 * keys deciding each key's default and bounds. Number properties read through Number, which asks
 * the store with a default from NumberByDefault and passes the result to Held; the switches go
 * through Flag, which has no bounds to apply. Setters put the value in the store unchecked, so a
 * number out of bounds is corrected at its next read. The store is fetched at first use and shared
 * by all these paths.
 */
#include "game/persistence/SaveLoadManager.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"
#include "game/persistence/StoreJson.h"

void SaveLoadManager::Describe(engine::scene::FieldsOf<SaveLoadManager>& f) {
    f.Field("bridge1DSSO", &SaveLoadManager::bridge1DSSO)
        .Field("bridge2DSSO", &SaveLoadManager::bridge2DSSO)
        .Receive("jewelryBaseSettingsSO", &SaveLoadManager::jewelryBaseSettingsSO);
}

// NumberByDefault calls BaseCost on these records without a null check, so a scene lacking one
// would crash when that gate's remainder is read.
void SaveLoadManager::CheckSceneData(engine::scene::DataCheck& check) const {
    if (bridge1DSSO == nullptr) {
        check.Error("bridge1DSSO", "must name the first gate's ExpandDSSO");
    }
    if (bridge2DSSO == nullptr) {
        check.Error("bridge2DSSO", "must name the second gate's ExpandDSSO");
    }
}

namespace {

using namespace SavedKeys;

// The entries of the facade's properties, found in the table when the game is built.
constexpr const SavedKey& COIN_KEY = Of(COIN);
constexpr const SavedKey& BACKPACK_KEY = Of(BACKPACK_UPGRADE_LEVEL);
constexpr const SavedKey& MAGNET_KEY = Of(MAGNET_UPGRADE_LEVEL);
constexpr const SavedKey& LEVEL_KEY = Of(PLAYER_LVL);
constexpr const SavedKey& XP_KEY = Of(PLAYER_XP);
constexpr const SavedKey& SOUND_KEY = Of(SOUND);
constexpr const SavedKey& JOYSTICK_KEY = Of(JOYSTICK);
constexpr const SavedKey& MUSIC_KEY = Of(MUSIC);
constexpr const SavedKey& VIBRATION_KEY = Of(VIBRATION);

// The enum's number has to match the member column of the table: 0 finds JSP, 1 QRZ and 2 LAP in
// the Stones row. A kind without an entry throws std::out_of_range.
const SavedKey& OfKind(SavedRow row, StoneType kind) {
    return Of(row, static_cast<int>(kind));
}

const SavedKey& OfGate(ExpandType gate) {
    return Of(SavedRow::GateRemainder, static_cast<int>(gate));
}

}  // namespace

// The default is worked out on every read, even when the key is saved, because a tuned key also
// needs it as its upper bound; the table holds 0 there. With a requirement of 40, an unwritten
// need reads 40 and a saved 55 is brought down to 40.
std::int32_t SaveLoadManager::Number(const SavedKey& entry) const {
    const std::int32_t byDefault = NumberByDefault(entry);
    return Held(entry.key, Store().GetInt(entry.key, byDefault), entry.least,
                entry.Tuned() ? byDefault : entry.most);
}

void SaveLoadManager::Write(const SavedKey& entry, std::int32_t value) {
    Store().SetInt(entry.key, value);
}

bool SaveLoadManager::Flag(const SavedKey& entry) const {
    return Store().GetBool(entry.key, entry.byDefault != 0);
}

void SaveLoadManager::Flag(const SavedKey& entry, bool value) {
    Store().SetBool(entry.key, value);
}

// The order of each array below must follow the numbers of its enum, since the entry's member is
// used directly as the index. A member beyond the array makes at() throw instead of reading past
// its end.
std::int32_t SaveLoadManager::NumberByDefault(const SavedKey& entry) const {
    const auto at = static_cast<std::size_t>(entry.member);
    switch (entry.row) {
        case SavedRow::JewelerNeed: {
            // By StoneType.
            const std::array<std::int32_t, 3> needs = {jewelryBaseSettingsSO->jspReq(),
                                                       jewelryBaseSettingsSO->qrzReq(),
                                                       jewelryBaseSettingsSO->lapReq()};
            return needs.at(at);
        }
        // The price comes from the gate's record at the moment of the call, so a changed BaseCost
        // also changes what an unwritten remainder reads.
        case SavedRow::GateRemainder: {
            // By ExpandType.
            const std::array<const ExpandDSSO*, 2> gates = {bridge1DSSO, bridge2DSSO};
            return gates.at(at)->BaseCost();
        }
        // These rows have no tuning behind them and take the default written in the table.
        case SavedRow::None:
        case SavedRow::Stones:
            break;
    }
    return entry.byDefault;
}

std::int32_t SaveLoadManager::Coin() const {
    return Number(COIN_KEY);
}
void SaveLoadManager::Coin(std::int32_t value) {
    Write(COIN_KEY, value);
}
std::int32_t SaveLoadManager::Stones(StoneType kind) const {
    return Number(OfKind(SavedRow::Stones, kind));
}
void SaveLoadManager::Stones(StoneType kind, std::int32_t value) {
    Write(OfKind(SavedRow::Stones, kind), value);
}
std::int32_t SaveLoadManager::Rem(StoneType kind) const {
    return Number(OfKind(SavedRow::JewelerNeed, kind));
}
void SaveLoadManager::Rem(StoneType kind, std::int32_t value) {
    Write(OfKind(SavedRow::JewelerNeed, kind), value);
}
std::int32_t SaveLoadManager::BackpackUpgradeLevel() const {
    return Number(BACKPACK_KEY);
}
void SaveLoadManager::BackpackUpgradeLevel(std::int32_t value) {
    Write(BACKPACK_KEY, value);
}
std::int32_t SaveLoadManager::MagnetUpgradeLevel() const {
    return Number(MAGNET_KEY);
}
void SaveLoadManager::MagnetUpgradeLevel(std::int32_t value) {
    Write(MAGNET_KEY, value);
}
std::int32_t SaveLoadManager::BridgeRem(ExpandType gate) const {
    return Number(OfGate(gate));
}
void SaveLoadManager::BridgeRem(ExpandType gate, std::int32_t value) {
    Write(OfGate(gate), value);
}
std::int32_t SaveLoadManager::PlayerLevel() const {
    return Number(LEVEL_KEY);
}
void SaveLoadManager::PlayerLevel(std::int32_t value) {
    Write(LEVEL_KEY, value);
}
std::int32_t SaveLoadManager::PlayerXp() const {
    return Number(XP_KEY);
}
void SaveLoadManager::PlayerXp(std::int32_t value) {
    Write(XP_KEY, value);
}

bool SaveLoadManager::Sound() const {
    return Flag(SOUND_KEY);
}
void SaveLoadManager::Sound(bool value) {
    Flag(SOUND_KEY, value);
}
bool SaveLoadManager::Joystick() const {
    return Flag(JOYSTICK_KEY);
}
void SaveLoadManager::Joystick(bool value) {
    Flag(JOYSTICK_KEY, value);
}
bool SaveLoadManager::Music() const {
    return Flag(MUSIC_KEY);
}
void SaveLoadManager::Music(bool value) {
    Flag(MUSIC_KEY, value);
}
bool SaveLoadManager::Vibration() const {
    return Flag(VIBRATION_KEY);
}
void SaveLoadManager::Vibration(bool value) {
    Flag(VIBRATION_KEY, value);
}

std::int32_t SaveLoadManager::Held(std::string_view key, std::int32_t value, std::int32_t least,
                                   std::int32_t most) const {
    // std::clamp is undefined when its upper bound is below its lower one, so the top is raised to
    // least first. A tuned top of -5 with least 0 gives the range 0 to 0, and a saved level of 0
    // with least 1 reads as 1.
    const std::int32_t held = std::clamp(value, least, std::max(least, most));
    // HasKey tells a saved number from a default the store merely handed back; without it, a
    // default out of bounds would be logged and written as if the player had saved it.
    if (held != value && Store().HasKey(key)) {
        engine::Log::Warning("saved " + std::string(key) + " of " + std::to_string(value) +
                             " is outside what the game can hold (" + std::to_string(least) +
                             " to " + std::to_string(std::max(least, most)) + "); playing with " +
                             std::to_string(held));
        // Once this is stored the next read finds a value within bounds, which keeps the warning
        // from repeating every time the property is read. The change reaches the file only with a
        // later save.
        Store().SetInt(key, held);
    }
    return held;
}

// Goes to the table and the tuning records alone, so it neither fetches the store nor corrects a
// saved value. A tuned key still needs its record to be set.
std::optional<StoreValue> SaveLoadManager::DefaultOf(std::string_view key) const {
    const SavedKey* entry = SavedKeys::Find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->kind == StoreValue::Kind::Bool) {
        return StoreValue::Bool(entry->byDefault != 0);
    }
    return StoreValue::Int(NumberByDefault(*entry));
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
    // Unscaled frame time keeps the store's clock independent of the game's time scale.
    Store().AdvanceRealTime(time().unscaledDeltaTime());
}

void SaveLoadManager::OnDestroy() {
    // A store never taken has nothing to save, and taking it now could only fail again.
    if (store_ != nullptr) {
        store_->Shutdown();
    }
}

// Const so that the getters can call it, which is why store_ is mutable. The pointer is set only
// after Instance returns, so if that throws, store_ stays null and the next use tries again.
PreferenceStore& SaveLoadManager::Store() const {
    if (store_ == nullptr) {
        store_ = &PreferenceStore::Instance();
    }
    return *store_;
}
