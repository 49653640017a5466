/*
 * Moves the caller's name and samples in, and derives length from the count: 22050 samples last
 * 0.5 seconds.
 */
#include "engine/audio/SoundClip.h"

namespace engine::audio {

SoundClip::SoundClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

double SoundClip::length() const {
    return static_cast<double>(samples_.size()) / static_cast<double>(SAMPLE_RATE);
}

}  // namespace engine::audio
