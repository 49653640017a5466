#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ContactHandler.h"

namespace engine {

// Writes a line to the log for every contact of its object's colliders that starts or ends, so
// that a sample scene or a designer chasing a contact can read them in the trace:
// "Probe started touching Zone (tag Area)".
class ContactLogger : public Component, public ContactHandler {
public:
    void OnContactEnter(Collider& other) override;
    void OnContactExit(Collider& other) override;
};

}  // namespace engine
