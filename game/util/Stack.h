#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/util/IStack.h"

// A pile of objects standing on the stack's own object, `_space` apart: each pushed object becomes
// a child of it, centred above the ones already there by their world heights (their colliders'
// bounding boxes on y). It reports its path and count in the headless runner's state (`stacks`).
class Stack : public engine::Component, public IStack, public engine::StateReporter {
public:
    void Push(engine::Collider* collider) override;
    engine::Collider* Pop(glm::vec3 position) override;
    int Count() const override { return static_cast<int>(_stack.size()); }
    void ReportState(nlohmann::json& state) const override;

    static void Describe(engine::scene::FieldsOf<Stack>& f);

private:
    float _space = 0.0f;                    // local units between two piled objects
    std::vector<engine::Collider*> _stack;  // bottom first
};
