#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"
#include "game/persistence/SavedKey.h"
#include "game/persistence/StoreValue.h"

class ExpandDSSO;
class JewelryBaseSettingsSO;
class PreferenceStore;

// The game's one door to its saved progress: one property per saved value, each backed by one
// key of the preference store, with the value's kind and default from the table of saved keys.
// Reading a property returns the stored value, or the default while the key has never been written;
// a default taken from a record is read from the record at that moment. A saved number the game
// cannot hold (bounds in SavedValueBounds.h) reads as the nearest one it can, and that value takes
// the saved one's place in the map (see Held). Writing a property changes only the store's map;
// Save writes the file. It holds no values of its own.
class SaveLoadManager : public engine::Component, public engine::StateReporter {
public:
    // Each property is read as Name() and written as Name(value), under its key of the table of
    // saved keys (SavedKeys.h), which gives its default and bounds: coins, stones and experience
    // from 0, remainders 0 to their requirement or price, the level from 1; the tops of the level
    // and the ladders are their managers' (Held).
    std::int32_t Coin() const;
    void Coin(std::int32_t value);
    // The stones of a kind carried.
    std::int32_t Stones(StoneType kind) const;
    void Stones(StoneType kind, std::int32_t value);
    // What the jewelers still need of a kind. Default: its requirement, jspReq, qrzReq or lapReq
    // of jewelryBaseSettingsSO.
    std::int32_t Rem(StoneType kind) const;
    void Rem(StoneType kind, std::int32_t value);
    std::int32_t BackpackUpgradeLevel() const;
    void BackpackUpgradeLevel(std::int32_t value);
    std::int32_t MagnetUpgradeLevel() const;
    void MagnetUpgradeLevel(std::int32_t value);
    // What is still to pay of a gate's price. Default: BaseCost of bridge1DSSO or bridge2DSSO.
    std::int32_t BridgeRem(ExpandType gate) const;
    void BridgeRem(ExpandType gate, std::int32_t value);
    // Default 1.
    std::int32_t PlayerLevel() const;
    void PlayerLevel(std::int32_t value);
    std::int32_t PlayerXp() const;
    void PlayerXp(std::int32_t value);
    // Default true.
    bool Sound() const;
    void Sound(bool value);
    bool Joystick() const;
    void Joystick(bool value);
    bool Music() const;
    void Music(bool value);
    bool Vibration() const;
    void Vibration(bool value);

    // The whole number of one of the facade's keys, as its property reads it.
    std::int32_t Number(const SavedKey& entry) const;

    // A saved number brought into least..most (most below least counts as least), what the game
    // can hold. A value under `key` outside them is logged once, with the key and both values,
    // and the value brought in is stored under the key in its place, so that the next write
    // corrects the file instead of writing the damage back. A default outside them (tuning the
    // scene check warns about) is brought in without a word.
    std::int32_t Held(std::string_view key, std::int32_t value, std::int32_t least,
                      std::int32_t most) const;

    // What `key` (any case) reads while it has never been written, taken without touching the
    // store: the table's default, or the one from tuning; nullopt for a key the game does not
    // save. For tools.
    std::optional<StoreValue> DefaultOf(std::string_view key) const;

    // Writes the whole store file now; false (logged) when it could not be written.
    bool Save();

    // The store's file, stamp and entries in file order, under "store".
    void ReportState(nlohmann::json& state) const override;

    static void Describe(engine::scene::FieldsOf<SaveLoadManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    // Turns the store's automatic saving off: from then on the file changes only on Save.
    void Start() override;
    // Drives the store's periodic save, which runs only while automatic saving is on.
    void Update() override;
    // The store's save at the end of the game, which writes only while automatic saving is on.
    void OnDestroy() override;

private:
    PreferenceStore& Store() const;
    void Write(const SavedKey& entry, std::int32_t value);
    bool Flag(const SavedKey& entry) const;
    void Flag(const SavedKey& entry, bool value);
    // The default of a whole-number key: the table's, or a jeweler's requirement or gate's price.
    std::int32_t NumberByDefault(const SavedKey& entry) const;

    ExpandDSSO* bridge1DSSO = nullptr;
    ExpandDSSO* bridge2DSSO = nullptr;
    JewelryBaseSettingsSO* jewelryBaseSettingsSO = nullptr;  // received
    // The process-wide store, taken at first use.
    mutable PreferenceStore* store_ = nullptr;
};
