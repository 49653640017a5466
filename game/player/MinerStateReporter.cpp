/*
 * Writes a snapshot of the miner into the shared JSON state, taking place, heading and animation
 * flags from three linked objects. The scene check reports an error if one of the links is
 * missing, since ReportState uses them without testing.
 */
#include "game/player/MinerStateReporter.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/AnimationParameters.h"

void MinerStateReporter::Describe(engine::scene::FieldsOf<MinerStateReporter>& f) {
    f.Field("miner", &MinerStateReporter::miner)
        .Field("body", &MinerStateReporter::body)
        .Field("animator", &MinerStateReporter::animator);
}

void MinerStateReporter::CheckSceneData(engine::scene::DataCheck& check) const {
    if (miner == nullptr || body == nullptr || animator == nullptr) {
        check.Error("", "needs the miner, its turning body and its animator");
    }
}

void MinerStateReporter::ReportState(nlohmann::json& state) const {
    const glm::vec3 p = miner->position();
    // Heading comes from the body, which turns apart from the transform that moves; assigning
    // replaces only the "miner" key.
    state["miner"] = {{"position", {p.x, p.y, p.z}},
                      {"heading", body->eulerAngles().y},
                      {"running", animator->GetBool(AnimationParameters::IsRunning)},
                      {"swinging", animator->GetBool(AnimationParameters::IsHitting)}};
}
