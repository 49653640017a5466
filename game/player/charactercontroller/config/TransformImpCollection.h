#pragma once

#include "engine/core/Component.h"
#include "game/player/charactercontroller/domain/entity/TransformImpDataStructure.h"

namespace Tessel::tsCharacterController::config {

// Holds the settings of the transform-moving repository in the scene.
class TransformImpCollection : public engine::Component {
public:
    const domain::entity::TransformImpDataStructure& Data() const { return data; }
    static void Describe(engine::scene::FieldsOf<TransformImpCollection>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    domain::entity::TransformImpDataStructure data;
};

}  // namespace Tessel::tsCharacterController::config
