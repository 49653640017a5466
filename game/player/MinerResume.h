#pragma once

#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

class BridgesDSSO;
class IslandsSO;
class PreferenceStore;

// Puts the miner back where it stood at the last save, on the object it moves. While the game
// runs it stages the miner's place in the store (MINER_X and MINER_Z, in centimetres) whenever it
// has moved `stageDistance` metres and when it comes to rest, without writing the file: the next
// save, which every stone, sale and payment makes, carries it. At start, after the gates have
// loaded, a place on an open island (IslandsSO, BridgesDSSO) puts the miner there; anything else
// (nothing saved, a bridge, an island whose gate is closed again) leaves it where the scene starts
// it.
class MinerResume : public engine::Component {
public:
    static void Describe(engine::scene::FieldsOf<MinerResume>& f);
    // The islands and the gates' state must be named, the distance above 0.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void Stage(glm::vec3 at);

    const IslandsSO* islandsSO = nullptr;
    const BridgesDSSO* bridgesDSSO = nullptr;
    // Metres the miner moves before its place is staged again.
    float stageDistance = 0.5f;

    // The process-wide store, taken at start: finding it again is not free.
    PreferenceStore* store_ = nullptr;
    glm::vec3 staged_{0.0f};
    glm::vec3 last_{0.0f};
};
