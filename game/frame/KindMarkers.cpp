/*
 * Ties the data names of the marker components to the members that hold their kinds, and reports a
 * loose stone whose kind record is not set.
 */
#include "game/frame/KindMarkers.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/StoneDSSO.h"

void LootTypeComponent::Describe(engine::scene::FieldsOf<LootTypeComponent>& f) {
    f.Field("LootType", &LootTypeComponent::lootType_);
}

void UpgradeTypeComponent::Describe(engine::scene::FieldsOf<UpgradeTypeComponent>& f) {
    // This member is public and can be changed by other code at run time; the other markers bind
    // private members, which their static Describe may name as a class member.
    f.Field("UpgradeType", &UpgradeTypeComponent::UpgradeType);
}

void SettingsToggleTypeComponent::Describe(
    engine::scene::FieldsOf<SettingsToggleTypeComponent>& f) {
    f.Field("SettingsToggleType", &SettingsToggleTypeComponent::settingsToggleType_);
}

void PoolObjectTagComponent::Describe(engine::scene::FieldsOf<PoolObjectTagComponent>& f) {
    f.Field("poolObjectTag", &PoolObjectTagComponent::poolObjectTag_);
}

void StoneDSSOHolder::Describe(engine::scene::FieldsOf<StoneDSSOHolder>& f) {
    f.Field("StoneDSSO", &StoneDSSOHolder::stoneDSSO_);
}

void StoneDSSOHolder::CheckSceneData(engine::scene::DataCheck& check) const {
    if (stoneDSSO_ == nullptr) {
        // The field name matches the one in Describe, so the message leads to the data entry.
        check.Error("StoneDSSO", "a loose stone needs its kind record");
    }
}
