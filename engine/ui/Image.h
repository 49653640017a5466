#pragma once

#include <string>
#include <string_view>

#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture in a rectangle: a named sprite (assets/sprites/NAME.svg) tinted by the colour, or,
// without a sprite, a plain rectangle of the colour with corners rounded by `cornerRadius` canvas
// units. Bars and rings show their fill amount, always kept within [0, 1].
class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float cornerRadius() const { return cornerRadius_; }
    ::engine::ui::FillMethod fillMethod() const { return fillMethod_; }

    // Within [0, 1], whatever the scene data or a write gave; a value that is not a number reads
    // as 0.
    float fillAmount() const;
    void SetFillAmount(float amount);

    static void Describe(scene::FieldsOf<Image>& f);
    // Also refuses a sprite the build did not draw.
    void CheckSceneData(scene::DataCheck& check) const override;
    // The scene check's words for a sprite name the build did not draw, listing those it did.
    static std::string UnknownSpriteMessage(std::string_view name);

private:
    std::string sprite_;
    float cornerRadius_ = 0.0f;
    ::engine::ui::FillMethod fillMethod_ = ::engine::ui::FillMethod::None;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
