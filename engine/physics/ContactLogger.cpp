/*
 * Formats each contact start and end as one log line naming both objects and the other's tag; an
 * end may name an object already destroyed, which the line then says.
 */
#include "engine/physics/ContactLogger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

void Write(const Component& self, const char* what, const Collider& other) {
    const SceneObject& touched = other.gameObject();
    Log::Info(self.gameObject().name() + " " + what + " " + touched.name() + " (tag " +
              touched.tag() + (touched.destroyed() ? ", destroyed)" : ")"));
}

}  // namespace

void ContactLogger::OnContactEnter(Collider& other) {
    Write(*this, "started touching", other);
}

void ContactLogger::OnContactExit(Collider& other) {
    Write(*this, "stopped touching", other);
}

}  // namespace engine
