#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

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
                                           Effect{"buy", false}, Effect{"loot", false},
                                           Effect{"gate", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSounds, TheTwoHitsDiffer) {
    GameRegistry();
    const auto* hit0 = engine::audio::ClipLibrary::Find("hit0");
    const auto* hit1 = engine::audio::ClipLibrary::Find("hit1");
    ASSERT_EQ(hit0->samples().size(), hit1->samples().size());
    EXPECT_NE(hit0->samples(), hit1->samples());
}

// The note (MIDI number, 69 = A4 at 440 Hz) sounding loudest in the `seconds` after `from`: the
// semitone from C4 to C8 whose frequency holds the most energy through a Hann window.
int LoudestNote(const engine::audio::SoundClip& clip, double from, double seconds) {
    const auto& samples = clip.samples();
    const auto first = static_cast<std::size_t>(from * engine::audio::SoundClip::SAMPLE_RATE);
    const auto count = static_cast<std::size_t>(seconds * engine::audio::SoundClip::SAMPLE_RATE);
    int loudest = 0;
    double most = -1.0;
    for (int note = 60; note <= 108; ++note) {
        const double frequency = 440.0 * std::pow(2.0, (note - 69) / 12.0);
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / count);
            const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) /
                                 engine::audio::SoundClip::SAMPLE_RATE;
            re += window * samples[first + i] * std::cos(phase);
            im += window * samples[first + i] * std::sin(phase);
        }
        if (re * re + im * im > most) {
            most = re * re + im * im;
            loudest = note;
        }
    }
    return loudest;
}

// The tuned clips play their notes in their octave: the win fanfare a rising C major arpeggio
// from C5, the jeweler's chimes A5, E6, C#6, E6, the gate's horn call G4, C5, E5 up to G5.
TEST(GameSounds, TunedClipsPlayTheirNotes) {
    GameRegistry();
    struct Tune {
        const char* clip;
        double step;  // seconds between the notes' starts
        std::vector<int> notes;
    };
    for (const Tune& tune :
         {Tune{"win", 0.12, {72, 76, 79, 84}}, Tune{"jeweler", 0.3, {81, 88, 85, 88}},
          Tune{"gate", 0.1, {67, 72, 76, 79}}}) {
        SCOPED_TRACE(tune.clip);
        const auto* clip = engine::audio::ClipLibrary::Find(tune.clip);
        ASSERT_NE(clip, nullptr);
        for (std::size_t i = 0; i < tune.notes.size(); ++i) {
            EXPECT_EQ(LoudestNote(*clip, tune.step * i, 0.1), tune.notes[i]) << "note " << i;
        }
    }
}

// The music is a loop of 8 to 16 seconds that joins its start without a click and never clips;
// its melody sounds above the pads and the bass: the first bar's E5, G5, A5 a beat apart at 96
// beats a minute, and the second bar opening on A4.
TEST(GameSounds, TheMusicLoopsSeamlesslyUnderItsMelody) {
    GameRegistry();
    const auto* music = engine::audio::ClipLibrary::Find("music");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 8.0);
    EXPECT_LE(music->length(), 16.0);
    const auto levels = engine::audio::ClipLevels::Of(*music);
    EXPECT_TRUE(levels.finite);
    EXPECT_LE(levels.peak, 0.71f);
    EXPECT_LE(levels.seamStep, levels.largestStep);
    constexpr double BEAT = 60.0 / 96.0;
    struct Heard {
        double beat;
        int note;
    };
    for (const Heard& h : {Heard{0, 76}, Heard{1, 79}, Heard{2, 81}, Heard{4, 69}}) {
        EXPECT_EQ(LoudestNote(*music, h.beat * BEAT, 0.1), h.note) << "beat " << h.beat;
    }
}

}  // namespace
