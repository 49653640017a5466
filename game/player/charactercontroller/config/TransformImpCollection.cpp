/*
 * Describes the transform mover's settings to the scene system, with the struct nested in the
 * component's single field, Data. The repository uses both transforms without testing them, so the
 * check reports each one that is missing.
 */
#include "game/player/charactercontroller/config/TransformImpCollection.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace Tessel::tsCharacterController {

void domain::entity::TransformImpDataStructure::Describe(
    engine::scene::FieldsOf<TransformImpDataStructure>& f) {
    f.Field("CharacterPosTrans", &TransformImpDataStructure::CharacterPosTrans)
        .Field("CharacterRotTrans", &TransformImpDataStructure::CharacterRotTrans)
        .Field("moveSpeed", &TransformImpDataStructure::moveSpeed)
        .Field("rotateSpeed", &TransformImpDataStructure::rotateSpeed);
}

void config::TransformImpCollection::Describe(engine::scene::FieldsOf<TransformImpCollection>& f) {
    f.Field("Data", &TransformImpCollection::data);
}

// The tests are independent, so two empty references give two errors. Naming the same transform in
// both fields passes: one is used for the position, the other for the rotation.
void config::TransformImpCollection::CheckSceneData(engine::scene::DataCheck& check) const {
    if (data.CharacterPosTrans == nullptr) {
        check.Error("Data.CharacterPosTrans", "must name the transform to move");
    }
    if (data.CharacterRotTrans == nullptr) {
        check.Error("Data.CharacterRotTrans", "must name the transform to turn");
    }
}

}  // namespace Tessel::tsCharacterController
