/*
 * Ties each drawing component's C++ type to a text name in the scene registry. The name is a
 * separate string, so renaming a class leaves it unchanged, and a new component needs its own
 * line.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/BurstRepeater.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterRenderTypes(scene::Registry& r) {
    r.Component<Camera>("Camera");
    r.Component<MeshFilter>("MeshFilter");
    r.Component<MeshRenderer>("MeshRenderer");
    r.Component<DirectionalLight>("DirectionalLight");
    r.Component<ParticleSystem>("ParticleSystem");
    r.Component<BurstRepeater>("BurstRepeater");
}

}  // namespace engine
