/*
 * Names the two members of an image entry for the engine's scene field system, each under a string
 * spelled like the member itself.
 */
#include "game/ui/elements/domain/entity/UIElementControllerImageDataStructure.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

namespace Tessel::uielementcontroller::domain::entity {

void UIElementControllerImageDataStructure::Describe(
    engine::scene::FieldsOf<UIElementControllerImageDataStructure>& f) {
    using E = UIElementControllerImageDataStructure;
    f.Field("Tag", &E::Tag).Field("Image", &E::Image);
}

}  // namespace Tessel::uielementcontroller::domain::entity
