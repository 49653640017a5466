#pragma once

#include "engine/scene/FieldsFwd.h"

// The hits a rock can still take; overwritten with MaxHP when the rock initialises.
struct MineDS {
    int CurrentHP = 0;  // hits the rock takes before it is empty
    static void Describe(engine::scene::FieldsOf<MineDS>& f);
};
