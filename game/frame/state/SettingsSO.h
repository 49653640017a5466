#pragma once

#include "engine/scene/Record.h"

namespace engine::scene {
template <class T>
class FieldsOf;
}

// The two player settings as the settings panel last applied them.
class SettingsSO : public engine::Record {
public:
    bool IsAnalogOn = false;
    bool IsSFXOn = false;
    static void Describe(engine::scene::FieldsOf<SettingsSO>& f);
};
