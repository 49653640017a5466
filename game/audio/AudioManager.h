#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"

namespace engine::audio {
class SoundClip;
class SoundSource;
}  // namespace engine::audio

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class UISettingsManager;

// The one place that plays the game's sound effects, by AudioType (the music has its own player,
// MusicPlayer). One-shot effects share a
// fixed pool of sources; the jeweler delivery and the exchange counting each have a source of
// their own that their owners start and stop. Nothing is heard until the sound setting turns it
// on. Every effect started or stopped is written to the trace as a "sound" line.
class AudioManager : public engine::Component {
public:
    // Plays the effect of that type; silent while the sound setting is off, and for values
    // outside AudioType.
    void PlayAudio(AudioType at);
    // Stops the source of a long transfer sound (Exchange, Jeweler), whatever the setting; other
    // types do nothing.
    void StopAudio(AudioType at);
    // PlayAudio(UI) and PlayAudio(Hit), as operations without argument for buttons and events.
    void PlayAudio_UI();
    void PlayAudio_HIT();

    // Follows the settings panel's sound switch.
    void UISettingsManager_OnSFXSettingsChanged(bool state);
    bool canPlay() const { return canPlay_; }

    static void Describe(engine::scene::FieldsOf<AudioManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayNormalClip(const engine::audio::SoundClip* ac, AudioType at);
    engine::audio::SoundSource* GetFreeAS() const;
    void PlayDedicated(engine::audio::SoundSource& source, AudioType at);

    std::vector<engine::audio::SoundSource*> audioSources_Normal_;
    engine::audio::SoundSource* audioSource_Jeweler_ = nullptr;
    engine::audio::SoundSource* audioSource_Exchange_ = nullptr;
    const engine::audio::SoundClip* ui_ = nullptr;
    const engine::audio::SoundClip* hit0_ = nullptr;
    const engine::audio::SoundClip* hit1_ = nullptr;
    const engine::audio::SoundClip* swing_ = nullptr;
    const engine::audio::SoundClip* win_ = nullptr;
    const engine::audio::SoundClip* stoneLoot_ = nullptr;
    const engine::audio::SoundClip* buy_ = nullptr;
    const engine::audio::SoundClip* loot_ = nullptr;
    const engine::audio::SoundClip* levelUp_ = nullptr;
    const engine::audio::SoundClip* gate_ = nullptr;
    UISettingsManager* uISettingsManager_ = nullptr;
    bool canPlay_ = false;
};
