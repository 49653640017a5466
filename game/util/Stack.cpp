/*
 * Push computes the resting height from the colliders already held, and Pop takes from the same
 * end of the vector, so the last object pushed leaves first. The stack keeps plain pointers, so a
 * collider must stay alive while it is held.
 */
#include "game/util/Stack.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"

namespace {

float HeightOf(const engine::Collider& collider) {
    return collider.bounds().size().y;
}

}  // namespace

void Stack::Describe(engine::scene::FieldsOf<Stack>& f) {
    f.Field("_space", &Stack::_space);
}

void Stack::Push(engine::Collider* collider) {
    // One gap for each object below: with a space of 0.1 and two objects of height 1, a third of
    // height 0.5 gets offset 2.2 and its centre at 2.45.
    float offset = _space * static_cast<float>(_stack.size());
    for (const engine::Collider* below : _stack) {
        offset += HeightOf(*below);
    }
    engine::Transform& t = collider->transform();
    t.SetParent(&transform());
    t.SetLocalPosition({0.0f, offset + HeightOf(*collider) * 0.5f, 0.0f});
    _stack.push_back(collider);
}

engine::Collider* Stack::Pop(glm::vec3 position) {
    if (_stack.empty()) {
        throw std::out_of_range("Pop on the empty Stack of '" + gameObject().Path() + "'");
    }
    engine::Collider* top = _stack.back();
    _stack.pop_back();
    top->transform().SetParent(nullptr);
    top->transform().SetPosition(position);
    return top;
}

void Stack::ReportState(nlohmann::json& state) const {
    state["stacks"].push_back({{"path", gameObject().Path()}, {"count", Count()}});
}
