#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class SceneObject;
}

class IStack;

// Feeds a stack: three seconds after the scene starts it pushes the first of `_objects`, then one
// more every two seconds, and stops when all are on it. Every object must carry a collider.
class test : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<test>& f);

protected:
    // Throws when one of the objects has no collider.
    void Start() override;

private:
    engine::Routine PushRoutine();
    // Pushes the next object; false once there is none left.
    bool Push();

    IStack* _stack = nullptr;  // received
    std::int32_t _n = 0;       // objects pushed so far
    std::vector<engine::SceneObject*> _objects;
};
