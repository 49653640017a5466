#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/scene/Fields.h"

// How scene data names a clip: by its name in the clip library. Include this before describing a
// field that holds a clip.
namespace engine::scene {

template <>
struct Codec<const audio::SoundClip*> {
    static void Read(const Json& j, const audio::SoundClip*& out, ReadContext& ctx);
};

}  // namespace engine::scene
