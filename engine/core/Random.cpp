/*
 * Produces random numbers from one process-wide generator, and maps its 32-bit outputs to
 * integers, floats and points. Each mapping draws through Next, so calls of different kinds share
 * and advance one sequence. Without InitState the sequence starts from fixed constants.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

// PCG32 (XSH RR), seeded through SplitMix64 so that nearby seeds give unrelated sequences.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t increment = 0xda3e39cb94b95bdbULL;
};

Pcg32& Generator() {
    static Pcg32 generator;
    return generator;
}

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    std::uint64_t x = seed;
    auto& g = Generator();
    g.state = SplitMix64(x);
    // SplitMix64 advances x, so the two calls differ. The increment must be odd for the generator
    // to run through all 2^64 states.
    g.increment = SplitMix64(x) | 1u;
}

std::uint32_t Random::Next() {
    auto& g = Generator();
    const std::uint64_t old = g.state;
    g.state = old * 6364136223846793005ULL + g.increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot, 0 to 31. The mask turns a left shift of 32, which is undefined, into 0
    // when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        return min;
    }
    // Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // The high half of the product is the result, 0 to span - 1; the low half tells whether to
    // reject.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. For span 6 it is 4, so low halves 0 to 3 are redrawn and every
        // result keeps equally many inputs. It is below span, so the outer test often saves the
        // division.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    // Points of the square that miss the circle are redrawn; about 79% are kept, so the count of
    // numbers used varies.
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y < 1.0f) {
            return p;
        }
    }
}

}  // namespace engine
