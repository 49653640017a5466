/*
 * Adds the one audio component type to the registry under its name.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/Registry.h"

namespace engine::audio {

void RegisterAudioTypes(scene::Registry& r) {
    r.Component<SoundSource>("SoundSource");
}

}  // namespace engine::audio
