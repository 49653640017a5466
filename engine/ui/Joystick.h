#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {
class Input;
class ScreenOverlay;
class SpriteAtlas;
struct PointerEvent;
}  // namespace engine

namespace engine::ui {

class Image;

// The on-screen joystick, a UI widget: a floating stick whose base appears where the pointer goes
// down and whose knob follows the pointer up to `radius` pixels away. `Horizontal` and `Vertical`
// are in [-1, 1] (right and up are positive) and 0 at rest. Without a touch it reads the keyboard
// (WASD and the arrow keys), and without keys the scripted stick of the headless runner; it reads
// them from the frame's Input (world().Find<Input>()). A press that goes down on the UI (a
// button, a pointer target) does not start it.
class Joystick : public Component {
public:
    // How far the knob travels from the base, in drawable pixels, for full deflection.
    float radius = 90.0f;
    float knobRadius = 40.0f;
    // Above 0, the joystick is sized to the screen instead: its radius is this fraction of the
    // screen's short side and the knob keeps its size relative to `radius`, so a thumb finds the
    // same stick on a phone and on a desktop window. Without a known screen size, `radius` holds.
    float shortSideFraction = 0.0f;
    // When set the joystick takes pointer down and up from the frame's input itself; clear it
    // when a touch area forwards them through OnPointerDown and OnPointerUp instead.
    bool followPointer = true;
    glm::vec4 baseColor{1.0f, 1.0f, 1.0f, 0.3f};
    glm::vec4 knobColor{1.0f, 1.0f, 1.0f, 0.75f};
    // When set, the joystick also shows while nobody holds it, centred at this point of the screen
    // (fractions of its width and height from the top left), its knob showing what the keys or
    // the scripted stick do: a hint of where to put a thumb.
    bool showAtRest = false;
    glm::vec2 restAnchor{0.5f, 0.8f};
    // The same on a screen wider than tall, where a thumb rests in a lower corner instead;
    // (-1, -1), the default, keeps `restAnchor` there too.
    glm::vec2 restAnchorWide{-1.0f, -1.0f};
    // Set by code while the keys must not move anything (a panel is open): the pointer and the
    // scripted stick still do.
    bool keysBlocked = false;
    // When set, the base and knob take these UI images' colours, so the HUD can fade the joystick
    // out (it keeps working unseen); the images themselves are only colour holders.
    Image* baseImage = nullptr;
    Image* knobImage = nullptr;

    // This frame's deflection; the first read of a frame brings the joystick up to date.
    float Horizontal();
    float Vertical();

    // Pointer forwarding: down centres the base under the pointer, up releases the stick.
    void OnPointerDown(const PointerEvent& event);
    void OnPointerUp(const PointerEvent& event);
    // A menu opened: the input becomes zero and the knob returns to the base until the next
    // pointer down.
    void OnMenuOpened();

    // Where it is drawn: whether a pointer holds it, the base centre and the knob centre.
    bool held() const { return held_; }
    glm::vec2 baseCentre() const { return base_; }
    glm::vec2 knobCentre() const { return base_ + knobOffset_; }
    // The radii in use this frame, in drawable pixels: `radius` and `knobRadius`, or sized to
    // the screen.
    float drawnRadius() const { return drawnRadius_; }
    float drawnKnobRadius() const { return drawnKnobRadius_; }
    // Where the resting joystick shows on a screen of `screen` drawable pixels: its centre and
    // its base's radius; a radius of 0 when it is not shown at rest.
    glm::vec2 RestCentre(glm::vec2 screen) const;
    float RestRadius(glm::vec2 screen) const;

    static void Describe(scene::FieldsOf<Joystick>& f);

protected:
    void Update() override;

private:
    void Refresh();
    void SizeTo(glm::vec2 screen);
    bool OverUI(glm::vec2 position) const;
    static glm::vec2 KeyboardStick(const Input& input);
    static void DrawDisc(ScreenOverlay& overlay, const SpriteAtlas* sprites, const Image* image,
                         glm::vec2 centre, float discRadius, glm::vec4 color);

    int refreshedFrame_ = -1;
    bool held_ = false;
    glm::vec2 base_{0.0f};
    glm::vec2 knobOffset_{0.0f};
    glm::vec2 value_{0.0f};
    float drawnRadius_ = radius;
    float drawnKnobRadius_ = knobRadius;
};

}  // namespace engine::ui
