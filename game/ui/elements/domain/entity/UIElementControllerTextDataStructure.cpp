/*
 * Names the two members of a text entry for the engine's scene field system, each under a string
 * spelled like the member.
 */
#include "game/ui/elements/domain/entity/UIElementControllerTextDataStructure.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Tessel::uielementcontroller::domain::entity {

void UIElementControllerTextDataStructure::Describe(
    engine::scene::FieldsOf<UIElementControllerTextDataStructure>& f) {
    using E = UIElementControllerTextDataStructure;
    f.Field("Tag", &E::Tag).Field("Text", &E::Text);
}

}  // namespace Tessel::uielementcontroller::domain::entity
