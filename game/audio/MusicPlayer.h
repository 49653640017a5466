#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::audio {
class SoundSource;
}
namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

class UISettingsManager;

// Plays the music's loop on a source of its own for as long as the game runs, while the settings
// panel's music switch is on. The music switch alone governs it: the sound switch mutes the
// effects, not the music. Starting and stopping are written to the trace as "music" lines.
class MusicPlayer : public engine::Component {
public:
    // Follows the settings panel's music switch: on starts the loop unless it is playing, off
    // stops it.
    void UISettingsManager_OnMusicSettingsChanged(bool state);

    static void Describe(engine::scene::FieldsOf<MusicPlayer>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::audio::SoundSource* source_ = nullptr;
    UISettingsManager* uISettingsManager_ = nullptr;
};
