#include "game/audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/ClipLevels.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "tests/game/audio/SettingsDevice.h"

namespace {

using audio_testing::MUSIC_SWITCH;
using audio_testing::SOUND_SWITCH;
using engine::audio::ClipLevels;

class Music : public audio_testing::SettingsDevice {
protected:
    engine::audio::SoundSource& source() {
        return game->Get<engine::audio::SoundSource>("Audio/Music");
    }
};

// The music plays from the start and follows its own switch alone: the sound switch mutes the
// effects and leaves the music playing; the music switch, once the panel is closed, is kept.
TEST_F(Music, PlaysFromTheStartAndFollowsItsOwnSwitch) {
    Start(false);
    ASSERT_NE(source().clip(), nullptr);
    EXPECT_EQ(source().clip()->name(), "music");
    EXPECT_TRUE(source().isPlaying());
    game->Seconds(source().clip()->length() + 1.0);
    EXPECT_TRUE(source().isPlaying()) << "past its length: it loops";

    Press(SOUND_SWITCH);
    EXPECT_TRUE(source().isPlaying()) << "the sound switch is the effects'";
    Press(MUSIC_SWITCH);
    EXPECT_FALSE(source().isPlaying());
    settings().ClickOnClose();

    Start(false);
    EXPECT_EQ(Picture(MUSIC_SWITCH), "switchOff");
    EXPECT_FALSE(source().isPlaying());
    Press(MUSIC_SWITCH);
    EXPECT_TRUE(source().isPlaying());
}

// The music sits well under the effects: at its source's volume its loudness (RMS) is at least
// 6 dB below that of the jeweler's chimes, the steadiest effect, at theirs; it never clips.
TEST_F(Music, IsQuieterThanTheEffects) {
    Start(false);
    const auto& chimes = game->Get<engine::audio::SoundSource>("Audio/Jeweler");
    const auto music = ClipLevels::Of(*source().clip());
    const auto jeweler = ClipLevels::Of(*chimes.clip());
    EXPECT_LT(ClipLevels::Decibels(music.rms * source().volume()),
              ClipLevels::Decibels(jeweler.rms * chimes.volume()) - 6.0f);
    EXPECT_LE(music.peak, 0.71f);
}

}  // namespace
