/*
 * Pairs each parameter of a mesh description with the name under which the scene code knows it.
 */
#include "engine/render/MeshShape.h"

#include "engine/scene/Fields.h"

namespace engine {

void MeshDescription::Describe(scene::FieldsOf<MeshDescription>& f) {
    f.Field("shape", &MeshDescription::shape)
        .Field("size", &MeshDescription::size)
        .Field("segments", &MeshDescription::segments)
        .Field("seed", &MeshDescription::seed);
}

}  // namespace engine
