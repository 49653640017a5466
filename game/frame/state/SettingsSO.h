#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// The two player settings as the settings panel last applied them.
class SettingsSO : public engine::Record {
public:
    bool IsAnalogOn = false;
    bool IsSFXOn = false;
    static void Describe(engine::scene::FieldsOf<SettingsSO>& f);
};
