/*
 * Makes the animator component and the clip record known to the registry by name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"

namespace engine {

void RegisterAnimTypes(scene::Registry& r) {
    r.Component<Animator>("Animator");
    r.Record<AnimationClip>("AnimationClip");
}

}  // namespace engine
