/*
 * Describes the capsule controller's settings to the scene system in two layers: the component
 * exposes one field, Data, and the struct behind it lists its own four. The check reports a
 * missing reference by its dotted path through both layers, such as Data.CharacterRotTrans. The
 * speeds are not checked, so a rotateSpeed of 0 passes and the character never turns.
 */
#include "game/player/charactercontroller/config/EngineCharacterControllerImpCollection.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace Tessel::tsCharacterController {

void domain::entity::EngineCharacterControllerImpDataStructure::Describe(
    engine::scene::FieldsOf<EngineCharacterControllerImpDataStructure>& f) {
    using D = EngineCharacterControllerImpDataStructure;
    f.Field("CharacterController", &D::CharacterController)
        .Field("CharacterRotTrans", &D::CharacterRotTrans)
        .Field("moveSpeed", &D::moveSpeed)
        .Field("rotateSpeed", &D::rotateSpeed);
}

void config::EngineCharacterControllerImpCollection::Describe(
    engine::scene::FieldsOf<EngineCharacterControllerImpCollection>& f) {
    f.Field("Data", &EngineCharacterControllerImpCollection::data);
}

void config::EngineCharacterControllerImpCollection::CheckSceneData(
    engine::scene::DataCheck& check) const {
    // The repository copies this pointer when it is created and calls SimpleMove through it
    // without a test.
    if (data.CharacterController == nullptr) {
        check.Error("Data.CharacterController",
                    "must name the capsule character controller to move");
    }
    if (data.CharacterRotTrans == nullptr) {
        check.Error("Data.CharacterRotTrans", "must name the transform to turn");
    }
}

}  // namespace Tessel::tsCharacterController
