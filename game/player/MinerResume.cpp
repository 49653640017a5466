/*
 * Restores the miner's saved place at start and afterwards keeps the store's copy close to where
 * it stands. Each frame compares the position with the last staged one and with the previous
 * frame's, and stages on enough distance or on coming to rest.
 */
#include "game/player/MinerResume.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/frame/state/BridgesDSSO.h"
#include "game/frame/tuning/IslandsSO.h"
#include "game/persistence/PreferenceStore.h"
#include "game/persistence/SavedKeys.h"

void MinerResume::Start() {
    store_ = &PreferenceStore::Instance();
    PreferenceStore& store = *store_;
    glm::vec3 at = transform().position();
    if (store.HasKey(SavedKeys::MINER_X) && store.HasKey(SavedKeys::MINER_Z)) {
        const glm::vec3 saved(static_cast<float>(store.GetInt(SavedKeys::MINER_X, 0)) / 100.0f,
                              at.y,
                              static_cast<float>(store.GetInt(SavedKeys::MINER_Z, 0)) / 100.0f);
        const int island = islandsSO->IslandAt(saved);
        // Island 0 needs no gate: with 2 gates opened, islands 0 to 2 are accepted. A negative
        // index is refused.
        if (island >= 0 && island <= bridgesDSSO->OpenedBridges()) {
            at = saved;
            transform().SetPosition(at);
        }
    }
    staged_ = at;
    last_ = at;
}

void MinerResume::Update() {
    const glm::vec3 at = transform().position();
    const glm::vec3 moved = at - staged_;
    // With a stageDistance of 0.5, a 0.3 metre step is staged on the first frame the miner stands
    // still.
    const bool stopped = at == last_ && at != staged_;
    // Height is left out of the distance, as only x and z are saved.
    if (stopped || glm::length(glm::vec2(moved.x, moved.z)) >= stageDistance) {
        Stage(at);
    }
    last_ = at;
}

void MinerResume::Stage(glm::vec3 at) {
    staged_ = at;
    // Rounds to the nearest centimetre: 1.234 is saved as 123 and comes back as 1.23.
    store_->SetInt(SavedKeys::MINER_X, static_cast<std::int32_t>(std::lround(at.x * 100.0f)));
    store_->SetInt(SavedKeys::MINER_Z, static_cast<std::int32_t>(std::lround(at.z * 100.0f)));
}

void MinerResume::Describe(engine::scene::FieldsOf<MinerResume>& f) {
    f.Field("islandsSO", &MinerResume::islandsSO)
        .Field("bridgesDSSO", &MinerResume::bridgesDSSO)
        .Field("stageDistance", &MinerResume::stageDistance);
}

void MinerResume::CheckSceneData(engine::scene::DataCheck& check) const {
    if (islandsSO == nullptr) {
        check.Error("islandsSO", "expected the name of the islands' record");
    }
    if (bridgesDSSO == nullptr) {
        check.Error("bridgesDSSO", "expected the name of the gates' state record");
    }
    // The negated test refuses NaN too.
    if (!(stageDistance > 0.0f)) {
        check.Error("stageDistance", "expected metres above 0");
    }
}
