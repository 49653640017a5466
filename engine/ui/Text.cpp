/*
 * Describes and checks a label's scene data and converts its line height from canvas units to
 * pixels.
 */
#include "engine/ui/Text.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Text::Describe(scene::FieldsOf<Text>& f) {
    DescribeGraphic(f);
    f.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("alignment", &Text::alignment_);
}

void Text::CheckSceneData(scene::DataCheck& check) const {
    Graphic::CheckSceneData(check);
    // Written as a negation so that NaN is refused as well.
    if (!(fontSize_ > 0.0f)) {
        check.Error("fontSize", "expected a line height above 0");
    }
}

// A size of 36 at scale factor 0.5 gives 18; under no canvas, units count as pixels.
float Text::pixelSize() const {
    const Canvas* c = canvas();
    return c != nullptr ? fontSize_ * c->scaleFactor() : fontSize_;
}

}  // namespace engine::ui
