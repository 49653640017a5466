#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UIPainter.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Button;
class Canvas;
class Graphic;
class RectTransform;

// The UI of one world: the screen that canvases scale to, the pointer's presses and the order in
// which canvases draw. Components reach it through world().Service<UISystem>().
//
// It reads the primary pointer from the runtime's Input at the frame's input step (positions in
// drawable pixels, origin at the top left, y down, as everywhere on the screen). A press goes to
// the topmost pointer target under it (an active, enabled button, or an image marked as a pointer
// target), and from there to the nearest active, enabled button on that object or above it; the
// button is clicked when the press comes back up over it.
//
// The joystick asks IsPointerOverUI where the pointer goes down, so that a press on the UI never
// also starts it.
class UISystem : public FrameSystem {
public:
    // Joins `world`'s input step (and its render step with a UIPainter) and offers itself as its
    // UI service, until destroyed; `input` is the frame's input that the world's runner writes.
    UISystem(World& world, Input& input);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The drawable size that the window reports through Input; (0, 0) without a window.
    glm::vec2 drawableSize() const;
    // The drawable size, or for headless runs, which have none, a 1080 x 1920 screen to lay out
    // for.
    glm::vec2 screenSize() const;

    // The screen's safe area: the drawable pixels at each edge that a notch, a rounded corner or
    // a system bar may cover. Canvases lay their children out inside what is left. None unless
    // the platform reports some (a phone's browser does).
    struct Insets {
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        float left = 0.0f;
    };
    void SetSafeAreaInsets(const Insets& insets) { safeArea_ = insets; }
    const Insets& safeAreaInsets() const { return safeArea_; }

    // A whole press, down and up, at the centre of `button`, as a finger would make it, into the
    // world's input for the coming frame: whatever is topmost there takes it. For the runner's
    // side of a frame (a script, an autopilot), before the frame steps, so a recording keeps it.
    void PressAt(const Button& button);
    // The same press made by game code while a frame runs (a key that stands for a tap): the UI
    // takes it at the next frame's input step, before that frame's own pointer edges, since the
    // runner forgets this frame's input before the next frame begins. One press waits at most;
    // a later one in the same frame replaces it.
    void PressNextFrame(const Button& button);

    // The button that a press went down on while the pointer still holds it over that button,
    // else null: the one to draw pressed.
    const Button* HeldButton() const;

    // A panel that pops out: for `seconds` after `root` is hidden, what it showed shrinks to
    // `toScale` and fades out over the rest of its canvas (see PopOuts). Forget before `root`
    // goes.
    void PopOutOnHide(const SceneObject& root, float seconds, float toScale) {
        painter_.popOuts().Watch(root, seconds, toScale);
    }
    void ForgetPopOut(const SceneObject& root) { painter_.popOuts().Forget(root); }
    // Whether a pointer target is under `position` now.
    bool IsPointerOverUI(glm::vec2 position) const;

    // The topmost pointer target under `position` and the button a press there would click.
    struct Hit {
        SceneObject* object = nullptr;
        Button* button = nullptr;
    };
    Hit HitTest(glm::vec2 position) const;

    // One graphic of the drawing order and what it is, so that painting needs no cast.
    struct DrawnGraphic {
        enum class Kind { Image, Text };
        const Graphic* graphic;
        Kind kind;
    };
    // Every active, enabled graphic in drawing order (first drawn first). The order is worked out
    // again only when the UI changes (a graphic, button or canvas starts or stops being active, an
    // object changes parent, a canvas's sorting order changes), so steady frames walk nothing.
    const std::vector<DrawnGraphic>& DrawOrder() const;

    void Step(World& world) override;

private:
    // An object that may take the pointer: it has an active, enabled button, or a graphic that
    // is a pointer target while its `raycastTarget` is set.
    struct Target {
        SceneObject* object;
        const RectTransform* rect;
        Button* nearestButton;
        bool hasButton;
        std::size_t firstGraphic;
        std::size_t graphicCount;
    };
    struct CanvasOrder {
        const Canvas* canvas;
        int sortingOrder;
    };

    // Brings the cached drawing order up to date with the scene.
    void Refresh() const;
    void Rebuild() const;
    void HandleDown(glm::vec2 position);
    void HandleUp(glm::vec2 position);

    World& world_;
    Input& input_;
    UIPainter painter_{*this};
    Insets safeArea_;
    // The button the current press went down on, never dereferenced: it may be gone by the
    // release (a scene load). Its object's id tells a new button at the same address apart.
    const Button* pressed_ = nullptr;
    std::uint32_t pressedObjectId_ = 0;
    // The press PressNextFrame left for the next input step, at a screen position.
    bool pendingPress_ = false;
    glm::vec2 pendingPressAt_{0.0f};

    // The cached drawing order and what it was built from.
    mutable std::vector<DrawnGraphic> graphics_;
    mutable std::vector<Target> targets_;
    mutable std::vector<CanvasOrder> canvases_;
    mutable std::vector<SceneObject*> walk_;
    mutable std::uint64_t sceneSerial_ = 0;
    mutable std::uint64_t builtFrom_[4] = {};
};

}  // namespace engine::ui
