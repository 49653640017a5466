#pragma once

#include <string>
#include <vector>

namespace engine::audio {

// A sound held in memory: mono PCM samples in [-1, 1] at the engine's one sample rate, with a
// name that scene data and traces use.
class SoundClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    SoundClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    // Seconds the clip lasts when played once.
    double length() const;

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace engine::audio
