/*
 * Start checks every object, then starts a routine that calls Push at intervals until it returns
 * false. Push takes the objects in list order and hands their colliders to the received stack.
 */
#include "game/util/test.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "game/util/IStack.h"

namespace {

constexpr double FIRST_PUSH_SECONDS = 3.0;
constexpr double PUSH_INTERVAL_SECONDS = 2.0;

}  // namespace

void test::Describe(engine::scene::FieldsOf<test>& f) {
    f.Receive("_stack", &test::_stack).Field("_objects", &test::_objects);
}

void test::Start() {
    // Checked for the whole list up front, so a bad entry fails at start and not seconds later at
    // its turn.
    for (engine::SceneObject* o : _objects) {
        if (o == nullptr || o->GetComponent<engine::Collider>() == nullptr) {
            throw std::runtime_error("test on '" + gameObject().Path() +
                                     "': every object of _objects needs a collider to stack");
        }
    }
    StartRoutine(PushRoutine());
}

engine::Routine test::PushRoutine() {
    co_await engine::WaitSeconds{FIRST_PUSH_SECONDS};
    // Pushes fall at about 3, 5 and 7 seconds; after the last one the routine waits once more
    // before it ends.
    while (Push()) {
        co_await engine::WaitSeconds{PUSH_INTERVAL_SECONDS};
    }
}

bool test::Push() {
    if (_n >= static_cast<std::int32_t>(_objects.size())) {
        return false;
    }
    _stack->Push(_objects[static_cast<std::size_t>(_n)]->GetComponent<engine::Collider>());
    ++_n;
    return true;
}
