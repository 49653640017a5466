#pragma once

#include <string_view>

#include "engine/scene/DataCheck.h"

// The check that tuning records make of their counts, prices and lengths of time.
inline void NotNegative(engine::scene::DataCheck& check, std::string_view field, float value) {
    if (value < 0.0f) {
        check.Error(field, "must not be negative");
    }
}
