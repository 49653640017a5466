/*
 * Turns a clip name in scene data into a pointer to the library's clip, or reports an error and
 * leaves null.
 */
#include "engine/audio/ClipField.h"

#include "engine/audio/ClipLibrary.h"

namespace engine::scene {

void Codec<const audio::SoundClip*>::Read(const Json& j, const audio::SoundClip*& out,
                                          ReadContext& ctx) {
    out = nullptr;
    if (!j.is_string()) {
        ctx.Error("expected the name of a sound clip, got " + DescribeJson(j));
        return;
    }
    // Finding a clip also makes it on first use, so reading scene data can trigger synthesis.
    out = audio::ClipLibrary::Find(j.get<std::string>());
    if (out == nullptr) {
        std::string known;
        for (const auto& name : audio::ClipLibrary::Names()) {
            // The separator goes before each name but the first.
            known += known.empty() ? "" : ", ";
            known += name;
        }
        ctx.Error("no sound clip named \"" + j.get<std::string>() +
                  "\" (known clips: " + (known.empty() ? "none" : known) + ")");
    }
}

}  // namespace engine::scene
