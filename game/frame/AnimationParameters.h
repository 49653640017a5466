#pragma once

#include <string_view>

// The names of the miner animator's two boolean parameters.
struct AnimationParameters {
    static constexpr std::string_view IsRunning = "IsRunning";
    static constexpr std::string_view IsHitting = "IsHitting";
};
