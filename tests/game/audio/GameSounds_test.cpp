#include <gtest/gtest.h>

#include "engine/audio/ClipLevels.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundClip.h"
#include "game/composition/GameTypes.h"

namespace {

struct Effect {
    const char* name;
    bool loops;
};

void PrintTo(const Effect& e, std::ostream* os) {
    *os << e.name << (e.loops ? " (loop)" : " (one-shot)");
}

class GameSoundsTest : public ::testing::TestWithParam<Effect> {};

// Every effect is a real sound: not silent, not clipped, not too quiet to hear next to the
// others, short enough for what it marks; a one-shot ends on silence, a loop joins its start
// without a jump larger than any inside it.
TEST_P(GameSoundsTest, IsAudibleUnclippedAndEndsCleanly) {
    GameRegistry();
    const engine::audio::SoundClip* clip = engine::audio::ClipLibrary::Find(GetParam().name);
    ASSERT_NE(clip, nullptr);
    const auto levels = engine::audio::ClipLevels::Of(*clip);
    EXPECT_TRUE(levels.finite);
    EXPECT_GT(levels.peak, 0.3f);
    EXPECT_LE(levels.peak, 0.71f);
    EXPECT_GT(engine::audio::ClipLevels::Decibels(levels.rms), -30.0f);
    EXPECT_GT(clip->length(), 0.05);
    EXPECT_LT(clip->length(), 2.0);
    if (GetParam().loops) {
        EXPECT_LE(levels.seamStep, levels.largestStep);
    } else {
        EXPECT_EQ(clip->samples().front(), 0.0f);
        EXPECT_EQ(clip->samples().back(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, GameSoundsTest,
                         ::testing::Values(Effect{"ui", false}, Effect{"hit0", false},
                                           Effect{"hit1", false}, Effect{"swing", false},
                                           Effect{"win", false}, Effect{"jeweler", true},
                                           Effect{"exchange", true}, Effect{"stoneLoot", false},
                                           Effect{"buy", false}, Effect{"loot", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSounds, TheTwoHitsDiffer) {
    GameRegistry();
    const auto* hit0 = engine::audio::ClipLibrary::Find("hit0");
    const auto* hit1 = engine::audio::ClipLibrary::Find("hit1");
    ASSERT_EQ(hit0->samples().size(), hit1->samples().size());
    EXPECT_NE(hit0->samples(), hit1->samples());
}

}  // namespace
