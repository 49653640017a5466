/*
 * Binds a world label's scene data keys to its members and checks the sizes among them; the lift
 * is left out, being state set while running.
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
        .Field("outlineColor", &WorldText::outlineColor_)
        .Field("bold", &WorldText::bold_)
        .Field("minLineHeight", &WorldText::minLineHeight_)
        .Field("keepOnScreen", &WorldText::keepOnScreen_)
        .Field("keepClearOf", &WorldText::keepClearOf_)
        .Field("keepClearHeight", &WorldText::keepClearHeight_)
        .Field("keepClearRadius", &WorldText::keepClearRadius_);
}

// Each test is written as a negated comparison so that NaN, which fails every ordering, is
// reported too. The checks are independent, so one pass can report several fields. A characterSize
// of 0 is an error, while 0 is accepted for the other three.
void WorldText::CheckSceneData(scene::DataCheck& check) const {
    if (!(characterSize_ > 0.0f)) {
        check.Error("characterSize", "expected a line height above 0 world units");
    }
    if (!(minLineHeight_ >= 0.0f)) {
        check.Error("minLineHeight", "expected 0 pixels or more");
    }
    if (!(keepClearHeight_ >= 0.0f)) {
        check.Error("keepClearHeight", "expected 0 metres or more");
    }
    if (!(keepClearRadius_ >= 0.0f)) {
        check.Error("keepClearRadius", "expected 0 metres or more");
    }
}

}  // namespace engine::ui
