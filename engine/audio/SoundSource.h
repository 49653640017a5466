#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::audio {

class SoundClip;
class SoundOutput;

// A component that plays one clip at a time through the world's sound output. It counts as
// playing from Play until the clip's length has passed in real time (for ever when looping) or
// until Stop, so headless runs, which step real time by a fixed amount, see the same thing every
// time. The time scale does not slow it down.
class SoundSource : public Component {
public:
    const SoundClip* clip() const { return clip_; }
    bool loop() const { return loop_; }
    float volume() const { return volume_; }

    // Puts another clip on the source; what it was playing stops.
    void SetClip(const SoundClip* clip);

    // Plays the clip from its beginning, restarting it if it was playing. A source without a clip,
    // or not active, stays silent.
    void Play();
    void Stop();
    bool isPlaying() const;

    static void Describe(scene::FieldsOf<SoundSource>& f);
    void CheckSceneData(scene::DataCheck& check) const override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    SoundOutput* Output() const;

    const SoundClip* clip_ = nullptr;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;
    double startedAt_ = 0.0;
};

}  // namespace engine::audio
