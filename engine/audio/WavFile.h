#pragma once

#include <filesystem>

namespace engine::audio {

class SoundClip;

// Writes a clip as a 16-bit mono PCM WAV file, for listening to the synthesised sounds and
// checking them with ordinary audio tools. Throws std::runtime_error naming the file on failure.
void WriteWavFile(const SoundClip& clip, const std::filesystem::path& file);

}  // namespace engine::audio
