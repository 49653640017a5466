/*
 * Lets code that holds the component ask which setting it stands for; it has no public setter and
 * starts as sfx.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

// A switch of the settings panel.
class SettingsToggleTypeComponent : public engine::Component {
public:
    ::SettingsToggleType SettingsToggleType() const { return settingsToggleType_; }
    static void Describe(engine::scene::FieldsOf<SettingsToggleTypeComponent>& f);

private:
    ::SettingsToggleType settingsToggleType_ = ::SettingsToggleType::sfx;
};
