/*
 * Ties the scene data names "Images" and "Texts" to the two private lists, which other code can
 * then only read through the const accessors.
 */
#include "game/ui/elements/config/UIElementControllerCollection.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tessel::uielementcontroller::config {

void UIElementControllerCollection::Describe(
    engine::scene::FieldsOf<UIElementControllerCollection>& f) {
    f.Field("Images", &UIElementControllerCollection::images)
        .Field("Texts", &UIElementControllerCollection::texts);
}

}  // namespace Tessel::uielementcontroller::config
