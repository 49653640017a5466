/*
 * A scene component that keeps one settings struct and lends it read-only to the repository built
 * from it.
 */
#pragma once

#include "engine/core/Component.h"
#include "game/player/charactercontroller/domain/entity/EngineCharacterControllerImpDataStructure.h"

namespace Tessel::tsCharacterController::config {

// Holds the settings of the capsule-controller repository in the scene.
class EngineCharacterControllerImpCollection : public engine::Component {
public:
    // The reference points into this component and is valid only while the component lives; the
    // repository copies the struct from it.
    const domain::entity::EngineCharacterControllerImpDataStructure& Data() const { return data; }
    static void Describe(engine::scene::FieldsOf<EngineCharacterControllerImpCollection>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    domain::entity::EngineCharacterControllerImpDataStructure data;
};

}  // namespace Tessel::tsCharacterController::config
