/*
 * Maps the authored names of the state records to the members that hold their starting values, and
 * checks the one gate price that stays authored.
 */
#include "game/frame/StateRecords.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void EconomyDSSO::Describe(engine::scene::FieldsOf<EconomyDSSO>& f) {
    f.Field("Coins", &EconomyDSSO::coins_);
}

void BridgesDSSO::Describe(engine::scene::FieldsOf<BridgesDSSO>& f) {
    f.Field("OpenedBridges", &BridgesDSSO::openedBridges_);
}

void ExpandDSSO::Describe(engine::scene::FieldsOf<ExpandDSSO>& f) {
    f.Field("BaseCost", &ExpandDSSO::baseCost_).Field("RemainingCost", &ExpandDSSO::remainingCost_);
}

void ExpandDSSO::CheckSceneData(engine::scene::DataCheck& check) const {
    // A price of 0 passes. RemainingCost is not checked, as its authored value is a starting value
    // that the owner overwrites.
    if (baseCost_ < 0) {
        check.Error("BaseCost", "must not be negative");
    }
}

void PickaxeDSSO::Describe(engine::scene::FieldsOf<PickaxeDSSO>& f) {
    f.Field("PickaxeType", &PickaxeDSSO::pickaxeType_);
}

void PlayerLevelDSSO::Describe(engine::scene::FieldsOf<PlayerLevelDSSO>& f) {
    f.Field("Level", &PlayerLevelDSSO::level_).Field("XP", &PlayerLevelDSSO::xp_);
}

void SettingsSO::Describe(engine::scene::FieldsOf<SettingsSO>& f) {
    f.Field("IsAnalogOn", &SettingsSO::IsAnalogOn).Field("IsSFXOn", &SettingsSO::IsSFXOn);
}

void MineDS::Describe(engine::scene::FieldsOf<MineDS>& f) {
    // MineDS is a plain struct, not an engine::Record; it is described like the records but
    // RegisterGameTypes has no line for it.
    f.Field("CurrentHP", &MineDS::CurrentHP);
}
