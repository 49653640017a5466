#include "engine/audio/SoundClip.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using engine::audio::SoundClip;

// A synthesised clip is made beside the caller, not ahead of it, and whoever first looks at it
// gets the whole of it.
TEST(SoundClip, SynthesisRunsOnAThreadOfItsOwnAndIsWaitedFor) {
    std::thread::id madeOn;
    const SoundClip clip("tone", [&madeOn] {
        madeOn = std::this_thread::get_id();
        return std::vector<float>(SoundClip::SAMPLE_RATE / 4, 0.5f);
    });
    EXPECT_EQ(clip.name(), "tone");
    EXPECT_DOUBLE_EQ(clip.length(), 0.25);
    ASSERT_EQ(clip.samples().size(), static_cast<std::size_t>(SoundClip::SAMPLE_RATE / 4));
    EXPECT_EQ(clip.samples().back(), 0.5f);
    EXPECT_NE(madeOn, std::this_thread::get_id());
}

}  // namespace
