#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace engine {

// The engine's uniform random source, process-wide and seedable, with the same sequence for the
// same seed on every machine (its own generator and mappings, no library distributions).
class Random {
public:
    static void InitState(std::uint64_t seed);

    // An integer in [min, max); min when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // A float in [min, max], both ends reachable.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
    // A point inside the unit circle, uniform over its area.
    static glm::vec2 InsideUnitCircle();

private:
    static std::uint32_t Next();
};

}  // namespace engine
