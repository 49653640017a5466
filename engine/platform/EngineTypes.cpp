/*
 * Gathers the type registrations of the engine's modules into one registry, either the caller's or
 * a shared one built on first use.
 */
#include "engine/platform/EngineTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes(scene::Registry& registry) {
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterAnimTypes(registry);
    audio::RegisterAudioTypes(registry);
    ui::RegisterUITypes(registry);
}

const scene::Registry& EngineRegistry() {
    // The initialiser runs once even when first calls race, and the registry is const from then
    // on.
    static const scene::Registry registry = [] {
        scene::Registry r;
        RegisterEngineTypes(r);
        return r;
    }();
    return registry;
}

}  // namespace engine
