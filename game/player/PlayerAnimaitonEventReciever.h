#pragma once

#include <string_view>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

class AudioManager;

// Takes the miner's animation events: "PlaySwingAudio", placed in the swing, plays the swing
// sound (silent while sound is off).
class PlayerAnimaitonEventReciever : public engine::Component,
                                     public engine::AnimationEventReceiver {
public:
    static constexpr std::string_view PLAY_SWING_AUDIO = "PlaySwingAudio";

    void PlaySwingAudio();
    void OnAnimationEvent(std::string_view name) override;

    static void Describe(engine::scene::FieldsOf<PlayerAnimaitonEventReciever>& f);

private:
    AudioManager* audioManager = nullptr;  // received
};
