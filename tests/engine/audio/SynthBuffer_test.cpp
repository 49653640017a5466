#include "engine/audio/SynthBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/SoundClip.h"

namespace {

using engine::audio::SoundClip;
using engine::audio::SynthBuffer;

constexpr double SAMPLE = 1.0 / SoundClip::SAMPLE_RATE;

// A voice that runs past the end of a loop comes back at its start; a one-shot drops it.
TEST(SynthBuffer, LoopWrapsWhatRunsPastTheEnd) {
    for (bool loops : {true, false}) {
        SynthBuffer buffer(100 * SAMPLE, loops);
        buffer.Add(50 * SAMPLE, 100 * SAMPLE, [](double) { return 0.5f; });
        const SoundClip clip = buffer.Finish("x", 0.8f);
        ASSERT_EQ(clip.samples().size(), 100u);
        const auto& s = clip.samples();
        const float peak = *std::max_element(s.begin(), s.end());
        EXPECT_FLOAT_EQ(peak, 0.8f);
        if (loops) {
            EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return v == 0.8f; }));
        } else {
            EXPECT_EQ(s[20], 0.0f);
            EXPECT_FLOAT_EQ(s[60], 0.8f);
            EXPECT_EQ(s.back(), 0.0f);  // faded out: no click at the end
        }
    }
}

}  // namespace
