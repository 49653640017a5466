/*
 * Names each authored value of a Material to the field list, pairing it with its member pointer.
 */
#include "engine/render/Material.h"

#include "engine/scene/Fields.h"

namespace engine {

void Material::Describe(scene::FieldsOf<Material>& f) {
    f.Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("tiling", &Material::tiling)
        .Field("offset", &Material::offset);
}

}  // namespace engine
