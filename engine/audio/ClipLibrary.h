#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class SoundClip;

// The process-wide table of named clips that scene data refers to ("clip": "hit0"). A clip is
// defined by the function that makes it (which must be safe to run on another thread, and names
// the clip as it is defined) and made on first request, on a thread of its own (see SoundClip),
// then kept for the process.
class ClipLibrary {
public:
    using Maker = SoundClip (*)();

    // Names a clip; the first definition of a name stays (registries may be built many times).
    static void Define(std::string name, Maker make);
    // The clip of that name, made now if it was not yet; null for a name never defined.
    static const SoundClip* Find(std::string_view name);
    // Every defined name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine::audio
