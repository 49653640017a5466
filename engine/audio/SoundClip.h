#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

namespace engine::audio {

// A sound held in memory: mono PCM samples in [-1, 1] at the engine's one sample rate, with a
// name that scene data and traces use. Its samples may still be in the making: a clip made from
// a synthesis starts it on a thread of its own (on the first use where there are no threads, as
// in a browser), and the first look at its samples or its length waits for them.
class SoundClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    SoundClip(std::string name, std::vector<float> samples);
    // A clip whose samples `synthesise` makes, safe to run on another thread.
    SoundClip(std::string name, std::function<std::vector<float>()> synthesise);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_.get(); }
    // Whether the samples are there to be had without a wait (a synthesis still running, or
    // not yet started where there are no threads, is not).
    bool made() const;
    // Seconds the clip lasts when played once.
    double length() const;

private:
    std::string name_;
    std::shared_future<std::vector<float>> samples_;
};

}  // namespace engine::audio
