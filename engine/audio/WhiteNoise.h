#pragma once

#include <cstdint>

namespace engine::audio {

// A seeded noise source for synthesis, independent of the game's random numbers, so that making
// a clip never changes what the game draws and the same seed always gives the same clip.
class WhiteNoise {
public:
    explicit WhiteNoise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

    // The next sample, uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483647.5f - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace engine::audio
