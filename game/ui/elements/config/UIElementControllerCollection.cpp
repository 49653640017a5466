/*
 * Ties the two tables of tagged widgets to their scene field names and warns of each entry whose
 * widget is missing. Tags are not compared with one another here, so a repeated tag brings no
 * message; lookups take the first match.
 */
#include "game/ui/elements/config/UIElementControllerCollection.h"

#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tessel::uielementcontroller::config {

void UIElementControllerCollection::Describe(
    engine::scene::FieldsOf<UIElementControllerCollection>& f) {
    f.Field("Images", &UIElementControllerCollection::images)
        .Field("Texts", &UIElementControllerCollection::texts);
}

void UIElementControllerCollection::CheckSceneData(engine::scene::DataCheck& check) const {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].Text == nullptr) {
            // The path carries the entry's index from zero: a null label in the third entry is
            // reported at Texts[2].Text.
            check.Warning("Texts[" + std::to_string(i) + "].Text",
                          "no text label for the tag \"" + texts[i].Tag + "\" (writing it fails)");
        }
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].Image == nullptr) {
            check.Warning("Images[" + std::to_string(i) + "].Image",
                          "no image for the tag \"" + images[i].Tag + "\" (writing it fails)");
        }
    }
}

}  // namespace Tessel::uielementcontroller::config
