#pragma once

#include <string_view>

#include "engine/scene/DataCheck.h"

// The check that records make of their counts, prices and lengths of time: a negative one loads
// as authored, with a warning.
inline void NotNegative(engine::scene::DataCheck& check, std::string_view field, float value) {
    if (value < 0.0f) {
        check.Warning(field, "is negative");
    }
}
