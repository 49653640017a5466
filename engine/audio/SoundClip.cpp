/*
 * Keeps a clip's samples behind a shared future, so samples handed in ready and samples still
 * being synthesised are read the same way.
 */
#include "engine/audio/SoundClip.h"

#include <chrono>

namespace engine::audio {

namespace {

std::shared_future<std::vector<float>> Ready(std::vector<float> samples) {
    std::promise<std::vector<float>> made;
    made.set_value(std::move(samples));
    return made.get_future().share();
}

}  // namespace

SoundClip::SoundClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(Ready(std::move(samples))) {}

SoundClip::SoundClip(std::string name, std::function<std::vector<float>()> synthesise)
    : name_(std::move(name)),
#ifdef __EMSCRIPTEN__
      samples_(std::async(std::launch::deferred, std::move(synthesise)).share())
#else
      samples_(std::async(std::launch::async, std::move(synthesise)).share())
#endif
{
}

bool SoundClip::made() const {
    // A zero wait only polls. A deferred synthesis reports itself as deferred, not ready, until
    // the first samples() call has run it on the calling thread.
    return samples_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

double SoundClip::length() const {
    return static_cast<double>(samples().size()) / static_cast<double>(SAMPLE_RATE);
}

}  // namespace engine::audio
