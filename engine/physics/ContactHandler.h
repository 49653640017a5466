#pragma once

namespace engine {

class Collider;

// A component that wants to hear about contacts of the colliders on its object. The physics world
// calls it at the contacts step of the frame, never from inside collision detection, and only
// while it is active. `other` is the collider on the other object; after an end it may belong to
// an object that was deactivated or destroyed (its gameObject().destroyed() tells). A handler may
// activate, deactivate or destroy objects and move colliders; every such change is told at the next
// contacts step (the ends of a collider taken away included), never in the pass that is running.
class ContactHandler {
public:
    virtual ~ContactHandler() = default;

    // A collider of this object started touching `other`.
    virtual void OnContactEnter(Collider& /*other*/) {}
    // A contact that started earlier ended: they moved apart, or one of them left the world.
    virtual void OnContactExit(Collider& /*other*/) {}
};

}  // namespace engine
