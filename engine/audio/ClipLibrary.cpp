#include "engine/audio/ClipLibrary.h"

#include <map>
#include <memory>

#include "engine/audio/SoundClip.h"

namespace engine::audio {
namespace {

struct Entry {
    ClipLibrary::Maker make = nullptr;
    std::unique_ptr<SoundClip> clip;
};

// Clips are handed out by address and must never move, hence the owning pointers.
std::map<std::string, Entry, std::less<>>& Entries() {
    // A local static is built on first use, so clips may be defined even during static
    // initialisation.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

}  // namespace

void ClipLibrary::Define(std::string name, Maker make) {
    // An existing entry is left alone, so pointers already handed out by Find stay valid.
    Entries().try_emplace(std::move(name), Entry{make, nullptr});
}

const SoundClip* ClipLibrary::Find(std::string_view name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) {
        return nullptr;
    }
    if (it->second.clip == nullptr) {
        // Synthesis takes a while (a few milliseconds a clip): it runs beside the scene's
        // loading instead of ahead of the first frame.
        it->second.clip = std::make_unique<SoundClip>(
            it->first, [make = it->second.make] { return make().samples(); });
    }
    return it->second.clip.get();
}

std::vector<std::string> ClipLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine::audio
