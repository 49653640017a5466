/*
 * Lets the scene data set which setting a switch stands for, as SettingsToggleType.
 */
#include "game/frame/markers/SettingsToggleTypeComponent.h"

#include "engine/scene/Fields.h"

void SettingsToggleTypeComponent::Describe(
    engine::scene::FieldsOf<SettingsToggleTypeComponent>& f) {
    f.Field("SettingsToggleType", &SettingsToggleTypeComponent::settingsToggleType_);
}
