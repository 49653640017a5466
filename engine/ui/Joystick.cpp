#include "engine/ui/Joystick.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

float Joystick::Horizontal() {
    Refresh();
    return value_.x;
}

float Joystick::Vertical() {
    Refresh();
    return value_.y;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    held_ = true;
    base_ = event.position;
    knobOffset_ = glm::vec2(0.0f);
    value_ = glm::vec2(0.0f);
}

void Joystick::OnPointerUp(const PointerEvent&) {
    OnMenuOpened();
}

void Joystick::OnMenuOpened() {
    held_ = false;
    knobOffset_ = glm::vec2(0.0f);
    value_ = glm::vec2(0.0f);
}

void Joystick::Update() {
    Refresh();
    auto* overlay = world().Find<ScreenOverlay>();
    if (overlay == nullptr || (!held_ && !showAtRest)) {
        return;
    }
    glm::vec2 base = base_;
    glm::vec2 knob = knobCentre();
    if (!held_) {
        const Input* input = world().Find<Input>();
        base = RestCentre(input != nullptr ? input->screenSize() : glm::vec2(0.0f));
        knob = base + glm::vec2(value_.x, -value_.y) * drawnRadius_;
    }
    const auto* sprites = world().Find<SpriteAtlas>();
    DrawDisc(*overlay, sprites, baseImage, base, drawnRadius_, baseColor);
    DrawDisc(*overlay, sprites, knobImage, knob, drawnKnobRadius_, knobColor);
}

// The image's picture over the disc when it has one the atlas holds, else a disc of its colour
// (or of `color` without an image).
void Joystick::DrawDisc(ScreenOverlay& overlay, const SpriteAtlas* sprites, const Image* image,
                        glm::vec2 centre, float discRadius, glm::vec4 color) {
    const SpriteAtlas::Sprite* sprite =
        sprites != nullptr && image != nullptr ? sprites->Find(image->sprite()) : nullptr;
    if (image != nullptr) {
        color = image->color();
    }
    if (sprite != nullptr) {
        SpriteAtlas::Add(overlay, *sprite, centre - glm::vec2(discRadius),
                         centre + glm::vec2(discRadius), color);
    } else {
        overlay.AddCircle(centre, discRadius, color);
    }
}

// Runs once a frame, whoever asks first: the movement may read the stick before or after this
// component's own update, and both must see the same values.
void Joystick::Refresh() {
    const int frame = time().frameCount();
    if (frame == refreshedFrame_) {
        return;
    }
    refreshedFrame_ = frame;
    // A world that no runtime runs has no input to read.
    const Input* provided = world().Find<Input>();
    SizeTo(provided != nullptr ? provided->screenSize() : glm::vec2(0.0f));
    if (provided == nullptr) {
        return;
    }
    const Input& input = *provided;
    if (followPointer) {
        if (input.pointerWentDown() && !OverUI(input.pointerPosition())) {
            OnPointerDown({input.pointerPosition(), 0});
        }
        // Also when the release was never seen as an edge, as when focus went away meanwhile.
        if (input.pointerWentUp() || (held_ && !input.pointerHeld())) {
            OnPointerUp({input.pointerPosition(), 0});
        }
    }
    if (held_) {
        glm::vec2 offset = input.pointerPosition() - base_;
        const float length = glm::length(offset);
        if (length > drawnRadius_) {
            offset *= drawnRadius_ / length;
        }
        knobOffset_ = offset;
        // Screen y grows downwards; the stick's vertical axis grows upwards.
        value_ =
            drawnRadius_ > 0.0f ? glm::vec2(offset.x, -offset.y) / drawnRadius_ : glm::vec2(0.0f);
    } else if (!keysBlocked && input.AnyKeyHeld()) {
        value_ = KeyboardStick(input);
    } else {
        value_ = input.stick();
    }
}

glm::vec2 Joystick::RestCentre(glm::vec2 screen) const {
    const bool wide = screen.x > screen.y && restAnchorWide.x >= 0.0f && restAnchorWide.y >= 0.0f;
    return (wide ? restAnchorWide : restAnchor) * screen;
}

float Joystick::RestRadius(glm::vec2 screen) const {
    if (!showAtRest) {
        return 0.0f;
    }
    const float shortSide = std::min(screen.x, screen.y);
    return shortSideFraction > 0.0f && shortSide > 0.0f && radius > 0.0f
               ? shortSideFraction * shortSide
               : radius;
}

// Sized again every frame, so a window that turns or is resized gets a stick to match.
void Joystick::SizeTo(glm::vec2 screen) {
    drawnRadius_ = radius;
    drawnKnobRadius_ = knobRadius;
    const float shortSide = std::min(screen.x, screen.y);
    if (shortSideFraction <= 0.0f || shortSide <= 0.0f || radius <= 0.0f) {
        return;
    }
    drawnRadius_ = shortSideFraction * shortSide;
    drawnKnobRadius_ = knobRadius * drawnRadius_ / radius;
}

// A press that lands on a button or another pointer target of the UI is the UI's alone.
bool Joystick::OverUI(glm::vec2 position) const {
    const auto* ui = world().Find<UISystem>();
    return ui != nullptr && ui->IsPointerOverUI(position);
}

glm::vec2 Joystick::KeyboardStick(const Input& input) {
    auto held = [&input](Key a, Key b) { return input.KeyHeld(a) || input.KeyHeld(b); };
    glm::vec2 stick{0.0f};
    stick.x = (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    stick.y = (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    // Diagonals are as fast as straight lines, as with a stick at full deflection.
    const float length = glm::length(stick);
    return length > 1.0f ? stick / length : stick;
}

void Joystick::Describe(scene::FieldsOf<Joystick>& f) {
    f.Field("radius", &Joystick::radius)
        .Field("knobRadius", &Joystick::knobRadius)
        .Field("shortSideFraction", &Joystick::shortSideFraction)
        .Field("followPointer", &Joystick::followPointer)
        .Field("showAtRest", &Joystick::showAtRest)
        .Field("restAnchor", &Joystick::restAnchor)
        .Field("restAnchorWide", &Joystick::restAnchorWide)
        .Field("baseColor", &Joystick::baseColor)
        .Field("knobColor", &Joystick::knobColor)
        .Field("baseImage", &Joystick::baseImage)
        .Field("knobImage", &Joystick::knobImage);
}

}  // namespace engine::ui
