/*
 * Describes and checks an image's scene data and keeps its fill amount in range. The check adds
 * its own rules to those of Graphic, while the fill is clamped by one helper on both reading and
 * writing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

namespace engine::ui {

void Image::Describe(scene::FieldsOf<Image>& f) {
    DescribeGraphic(f);
    f.Field("sprite", &Image::sprite_)
        .Field("cornerRadius", &Image::cornerRadius_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillAmount", &Image::fillAmount_);
}

void Image::CheckSceneData(scene::DataCheck& check) const {
    Graphic::CheckSceneData(check);
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(cornerRadius_ >= 0.0f)) {
        check.Error("cornerRadius", "expected 0 or more canvas units");
    }
    // An empty name is valid: the image is then a plain rectangle.
    if (!sprite_.empty() && !SpriteAtlas::Exists(sprite_)) {
        check.Error("sprite", UnknownSpriteMessage(sprite_));
    }
}

std::string Image::UnknownSpriteMessage(std::string_view name) {
    std::string message = "no sprite named \"" + std::string(name) + "\" (the sprites:";
    for (std::string_view known : SpriteAtlas::Names()) {
        message += " " + std::string(known);
    }
    return message + ")";
}

namespace {

// NaN is handled first because std::clamp would hand it back unchanged; 1.3 gives 1 and -0.2 gives
// 0.
float ClampFill(float amount) {
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace

// Clamped when read as well, so that an authored value out of range obeys the same rule.
float Image::fillAmount() const {
    return ClampFill(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = ClampFill(amount);
}

}  // namespace engine::ui
