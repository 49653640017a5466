/*
 * Lists the fields scene data can set on a world label and checks its line height.
 */
#include "engine/ui/WorldText.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine::ui {

void WorldText::Describe(scene::FieldsOf<WorldText>& f) {
    f.Field("text", &WorldText::text_)
        .Field("color", &WorldText::color_)
        .Field("characterSize", &WorldText::characterSize_)
        .Field("alignment", &WorldText::alignment_)
        .Field("plateColor", &WorldText::plateColor_)
        .Field("bold", &WorldText::bold_);
}

void WorldText::CheckSceneData(scene::DataCheck& check) const {
    // Negated rather than written as <= 0 so that NaN, which fails every comparison, is reported
    // too.
    if (!(characterSize_ > 0.0f)) {
        check.Error("characterSize", "expected a line height above 0 world units");
    }
}

}  // namespace engine::ui
