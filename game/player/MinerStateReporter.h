#pragma once

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// Adds the miner to the headless runner's state: {"miner": {"position": [x, y, z], "heading":
// degrees, "running": bool}}.
class MinerStateReporter : public engine::Component, public engine::StateReporter {
public:
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<MinerStateReporter>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    // The transform the movement moves, the one it turns, and the miner's animator.
    engine::Transform* miner = nullptr;
    engine::Transform* body = nullptr;
    engine::Animator* animator = nullptr;
};
