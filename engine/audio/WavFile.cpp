/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples as 16-bit
 * integers, and then writes it in one call. Header fields go through the two Put helpers, so the
 * byte order in the file does not depend on the machine.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine::audio {
namespace {

// Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

void PutTag(std::vector<char>& out, const char* tag) {
    // Copies four characters without the terminator, which is why "fmt " carries a space.
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWavFile(const SoundClip& clip, const std::filesystem::path& file) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field, so 8 bytes less than the file: two samples give 40 in a
    // 48-byte file.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);  // size of the format block
    PutLittleEndian(bytes, 1, 2);   // integer PCM
    PutLittleEndian(bytes, 1, 2);   // mono
    PutLittleEndian(bytes, SoundClip::SAMPLE_RATE, 4);
    PutLittleEndian(bytes, SoundClip::SAMPLE_RATE * 2, 4);  // bytes per second
    PutLittleEndian(bytes, 2, 2);                           // bytes per frame
    PutLittleEndian(bytes, 16, 2);                          // bits per sample
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (float s : clip.samples()) {
        // Clamping first keeps the result within 16 bits: 1 gives 32767, -1 gives -32767, and
        // louder samples flatten there.
        const auto v =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(v), 2);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed as well, so this check covers it.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace engine::audio
