/*
 * Keeps a flat, back-to-front list of the graphics under the outermost canvases, plus a list of
 * possible pointer targets that index into it, and turns pointer edges into button clicks. Hit
 * tests and DrawOrder go through Refresh first, which rebuilds both lists together when the scene,
 * a watched version or a sorting order has changed. A press can span frames: HandleDown remembers
 * the button and its object's id, and HandleUp clicks only when both match what lies under the
 * release.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The climb starts at the parent, so a canvas never counts itself.
bool HasCanvasAbove(const SceneObject& object) {
    for (Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// The climb starts at the object itself, so its own button wins over one further up. A button that
// is disabled or inactive is passed over and the search goes on above it; null when the root is
// passed.
Button* NearestButton(SceneObject& object) {
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (auto* b = dynamic_cast<Button*>(c.get()); b != nullptr && b->isActiveAndEnabled()) {
                return b;
            }
        }
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem(World& world, Input& input) : world_(world), input_(input) {
    // Room for the busiest screen of a game (the win panel over the HUD), so that the first
    // showing of a big panel does not grow the drawing order in that frame.
    graphics_.reserve(GRAPHIC_ROOM);
    targets_.reserve(GRAPHIC_ROOM);
    world_.Provide<UISystem>(this);
    world_.AddSystem(FramePhase::Input, *this);
    world_.AddSystem(FramePhase::Render, painter_);
}

// Takes back what the constructor registered. This has to happen in the body, because painter_ is
// destroyed only after it ends.
UISystem::~UISystem() {
    world_.RemoveSystem(painter_);
    world_.RemoveSystem(*this);
    world_.Provide<UISystem>(nullptr);
}

glm::vec2 UISystem::drawableSize() const {
    return input_.screenSize();
}

// Falls back as soon as either side is under one pixel, so 0 x 0 and 800 x 0 both give 1080 x
// 1920.
glm::vec2 UISystem::screenSize() const {
    const glm::vec2 drawable = drawableSize();
    return drawable.x >= 1.0f && drawable.y >= 1.0f ? drawable : glm::vec2(1080.0f, 1920.0f);
}

void UISystem::PressAt(const Button& button) {
    const glm::vec2 centre = button.ScreenRect().center();
    input_.PressPointer(centre);
    input_.ReleasePointer(centre);
}

// Keeps the position rather than the button, so nothing dangles if the button is gone by the next
// frame.
void UISystem::PressNextFrame(const Button& button) {
    pendingPress_ = true;
    pendingPressAt_ = button.ScreenRect().center();
}

const std::vector<UISystem::DrawnGraphic>& UISystem::DrawOrder() const {
    Refresh();
    return graphics_;
}

void UISystem::Refresh() const {
    Scene& scene = world_.scene();
    const std::uint64_t now[4] = {scene.index().Version<Graphic>(), scene.index().Version<Button>(),
                                  scene.index().Version<Canvas>(), scene.hierarchyVersion()};
    bool stale = sceneSerial_ != scene.serial() || !std::equal(now, now + 4, builtFrom_);
    for (const CanvasOrder& c : canvases_) {
        // Once stale is true the short circuit stops reading the cached canvases, whose pointers
        // may belong to a scene that has been replaced.
        stale = stale || c.canvas->sortingOrder != c.sortingOrder;
    }
    if (stale) {
        sceneSerial_ = scene.serial();
        std::copy(now, now + 4, builtFrom_);
        Rebuild();
    }
}

// Walks each outermost canvas depth first, parents before children, so a child draws over its
// parent and a later sibling over an earlier one.
void UISystem::Rebuild() const {
    graphics_.clear();
    targets_.clear();
    canvases_.clear();
    for (const Canvas* canvas : world_.scene().Active<Canvas>()) {
        // A nested canvas is reached by the walk of the one above it; listing it here too would
        // draw its graphics twice.
        if (!HasCanvasAbove(canvas->gameObject())) {
            canvases_.push_back({canvas, canvas->sortingOrder});
        }
    }
    // Lower sorting orders draw first; canvases of one order in the order they were made.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasOrder& a, const CanvasOrder& b) {
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        return a.canvas->gameObject().id() < b.canvas->gameObject().id();
    });
    for (const CanvasOrder& c : canvases_) {
        walk_.push_back(&c.canvas->gameObject());
        while (!walk_.empty()) {
            SceneObject* object = walk_.back();
            walk_.pop_back();
            // Skipping before the children are pushed drops the whole subtree.
            if (!object->activeInHierarchy()) {
                continue;
            }
            const std::size_t first = graphics_.size();
            bool hasButton = false;
            for (const auto& component : object->components()) {
                if (!component->isActiveAndEnabled()) {
                    continue;
                }
                if (dynamic_cast<const Button*>(component.get()) != nullptr) {
                    hasButton = true;
                } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                    graphics_.push_back({image, DrawnGraphic::Kind::Image});
                } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                    graphics_.push_back({text, DrawnGraphic::Kind::Text});
                }
            }
            // The object's graphics are contiguous: one that adds two after five others stores
            // first 5 and count 2. Plain containers add no target.
            if (hasButton || graphics_.size() > first) {
                targets_.push_back({object, object->GetComponent<RectTransform>(),
                                    NearestButton(*object), hasButton, first,
                                    graphics_.size() - first});
            }
            const auto& children = object->transform().children();
            // Pushed in reverse because the stack pops the last one first: children A, B go on as
            // B, A, and A's subtree is finished before B.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                walk_.push_back(&(*it)->gameObject());
            }
        }
    }
}

// The returned object can come without a button: an image that is a pointer target still blocks
// whatever lies beneath it.
UISystem::Hit UISystem::HitTest(glm::vec2 position) const {
    Refresh();
    // Drawn last is on top.
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        // raycastTarget and the rectangle are read at each test, not cached, so changing them
        // needs no rebuild.
        bool target = it->hasButton;
        for (std::size_t i = 0; !target && i < it->graphicCount; ++i) {
            target = graphics_[it->firstGraphic + i].graphic->raycastTarget();
        }
        if (target && it->rect != nullptr && it->rect->ScreenRect().Contains(position)) {
            return Hit{it->object, it->nearestButton};
        }
    }
    return Hit{};
}

bool UISystem::IsPointerOverUI(glm::vec2 position) const {
    return HitTest(position).object != nullptr;
}

void UISystem::Step(World&) {
    if (pendingPress_) {
        // A finger held on a button meanwhile keeps its own press.
        const Button* held = pressed_;
        const std::uint32_t heldId = pressedObjectId_;
        // Cleared before the click runs, so a PressNextFrame called from that click waits for the
        // next frame instead of being wiped.
        pendingPress_ = false;
        HandleDown(pendingPressAt_);
        HandleUp(pendingPressAt_);
        // HandleDown and HandleUp above overwrote the remembered press, so the finger's own is put
        // back for its later release.
        pressed_ = held;
        pressedObjectId_ = heldId;
    }
    const Input& input = input_;
    const bool down = input.pointerWentDown();
    const bool up = input.pointerWentUp();
    // Both edges in one frame are a tap when the pointer ends released, otherwise a release
    // followed by a new press.
    if (down && up && input.pointerHeld()) {
        HandleUp(input.pointerPosition());
        HandleDown(input.pointerPosition());
        return;
    }
    // With both edges and the pointer no longer held, down runs before up, so a tap within one
    // frame still clicks.
    if (down) {
        HandleDown(input.pointerPosition());
    }
    if (up) {
        HandleUp(input.pointerPosition());
    }
}

const Button* UISystem::HeldButton() const {
    if (pressed_ == nullptr || !input_.pointerHeld()) {
        return nullptr;
    }
    // The hit test only finds buttons of the scene as it is now, so a button that went away
    // since the press is never returned; its object's id tells a new one at the same address.
    const Button* under = HitTest(input_.pointerPosition()).button;
    // pressed_ is not null here, so the equality also proves that under can be dereferenced.
    return under == pressed_ && under->gameObject().id() == pressedObjectId_ ? under : nullptr;
}

// A press that finds no button stores null, which replaces any earlier press.
void UISystem::HandleDown(glm::vec2 position) {
    const Button* button = HitTest(position).button;
    pressed_ = button;
    pressedObjectId_ = button != nullptr ? button->gameObject().id() : 0;
}

void UISystem::HandleUp(glm::vec2 position) {
    const Button* pressed = pressed_;
    // Forgotten before the hit test and the click, so the press is over whether or not it clicks.
    pressed_ = nullptr;
    Button* released = HitTest(position).button;
    // Only the freshly found button is dereferenced; the remembered pointer is just compared.
    // Sliding off the button and releasing elsewhere does nothing.
    if (pressed != nullptr && released == pressed &&
        released->gameObject().id() == pressedObjectId_) {
        if (Trace::Enabled()) {
            JsonText body;
            body.BeginObject().Key("button").String(released->gameObject().Path()).EndObject();
            Trace::Emit("ui.click", body);
        }
        released->Click();
    }
}

}  // namespace engine::ui
