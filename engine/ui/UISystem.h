#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/World.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Button;
class Canvas;
class Graphic;

// The UI of one world: the screen size that canvases scale to, the pointer's presses and the
// order in which canvases draw. Components reach it through world().Find<UISystem>().
//
// Pointer positions are screen pixels from the bottom-left corner, y up. Back ends report presses
// with PointerDown / PointerUp; they are handled at the frame's input step, in order. A press goes
// to the topmost pointer target under it (an active, enabled button, or an image marked as a
// pointer target), and from there to the nearest active, enabled button on that object or above
// it; the button is clicked when the press comes back up over it.
//
// The joystick asks pressOverUI() (or IsPointerOverUI for a position) so that a press that went
// down on the UI never also starts it.
class UISystem : public FrameSystem {
  public:
    // Joins `world`'s input step and offers itself as its UI service, for the world's lifetime or
    // until destroyed.
    explicit UISystem(World& world);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The drawable area in pixels; the window reports its size, headless runs keep 1080 x 1920.
    glm::vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::vec2 pixels);

    // Presses, queued until the next input step.
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // A whole press (down and up) at the centre of `button`, as a finger would make it: whatever
    // is topmost there takes it.
    void PressAt(const Button& button);

    // Whether the current press went down over a pointer target; false once it is released.
    bool pressOverUI() const { return pressOverUI_; }
    // Whether a pointer target is under `position` now.
    bool IsPointerOverUI(glm::vec2 position) const;

    // The topmost pointer target under `position` and the button a press there would click.
    struct Hit {
        SceneObject* object = nullptr;
        Button* button = nullptr;
    };
    Hit HitTest(glm::vec2 position) const;

    // Every active, enabled graphic in drawing order (first drawn first), into `out`, which is
    // cleared; reusing one list keeps steady frames free of allocation.
    void CollectGraphics(std::vector<const Graphic*>& out) const;

    void Step(World& world) override;

  private:
    struct PointerEvent {
        glm::vec2 position;
        bool down;
    };
    // Visits the objects of every active canvas's tree in drawing order.
    template <class F>
    void ForEachInDrawOrder(F&& visit) const;
    void HandleDown(glm::vec2 position);
    void HandleUp(glm::vec2 position);

    World& world_;
    glm::vec2 screenSize_{1080.0f, 1920.0f};
    std::vector<PointerEvent> pending_;
    std::vector<PointerEvent> handling_;
    bool pressOverUI_ = false;
    Button* pressed_ = nullptr;
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<SceneObject*> walk_;
    mutable std::vector<SceneObject*> order_;
};

}  // namespace engine::ui
