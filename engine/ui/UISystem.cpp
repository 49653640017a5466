#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool HasCanvasAbove(const SceneObject& object) {
    for (Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return true;
        }
    }
    return false;
}

// An object takes the pointer through an active, enabled button or an image marked for it.
bool IsPointerTarget(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (dynamic_cast<const Button*>(c.get()) != nullptr) {
            return true;
        }
        if (const auto* g = dynamic_cast<const Graphic*>(c.get());
            g != nullptr && g->raycastTarget()) {
            return true;
        }
    }
    return false;
}

Rect TargetRect(const SceneObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect != nullptr ? rect->ScreenRect() : Rect{};
}

Button* NearestButton(SceneObject& object) {
    for (Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        for (Button* b : t->gameObject().GetComponents<Button>()) {
            if (b->isActiveAndEnabled()) {
                return b;
            }
        }
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem(World& world, Input& input) : world_(world), input_(input) {
    world_.Provide<UISystem>(this);
    world_.AddSystem(FramePhase::Input, *this);
    world_.AddSystem(FramePhase::Render, painter_);
}

UISystem::~UISystem() {
    world_.RemoveSystem(painter_);
    world_.RemoveSystem(*this);
    world_.Provide<UISystem>(nullptr);
}

glm::vec2 UISystem::drawableSize() const {
    return input_.screenSize();
}

glm::vec2 UISystem::screenSize() const {
    const glm::vec2 drawable = drawableSize();
    return drawable.x >= 1.0f && drawable.y >= 1.0f ? drawable : glm::vec2(1080.0f, 1920.0f);
}

void UISystem::PressAt(const Button& button) {
    const glm::vec2 centre = button.ScreenRect().center();
    input_.PressPointer(centre);
    input_.ReleasePointer(centre);
}

template <class F>
void UISystem::ForEachInDrawOrder(F&& visit) const {
    canvases_.clear();
    walk_.assign(world_.scene().roots().rbegin(), world_.scene().roots().rend());
    while (!walk_.empty()) {
        SceneObject* object = walk_.back();
        walk_.pop_back();
        if (!object->activeInHierarchy()) {
            continue;
        }
        if (Canvas* canvas = object->GetComponent<Canvas>();
            canvas != nullptr && canvas->isActiveAndEnabled() && !HasCanvasAbove(*object)) {
            canvases_.push_back(canvas);
            continue;
        }
        for (auto it = object->transform().children().rbegin();
             it != object->transform().children().rend(); ++it) {
            walk_.push_back(&(*it)->gameObject());
        }
    }
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (const Canvas* canvas : canvases_) {
        walk_.push_back(&canvas->gameObject());
        while (!walk_.empty()) {
            SceneObject* object = walk_.back();
            walk_.pop_back();
            if (!object->activeInHierarchy()) {
                continue;
            }
            visit(*object);
            const auto& children = object->transform().children();
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                walk_.push_back(&(*it)->gameObject());
            }
        }
    }
}

UISystem::Hit UISystem::HitTest(glm::vec2 position) const {
    order_.clear();
    ForEachInDrawOrder([this](SceneObject& object) {
        if (IsPointerTarget(object)) {
            order_.push_back(&object);
        }
    });
    // Drawn last is on top.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        if (TargetRect(**it).Contains(position)) {
            return Hit{*it, NearestButton(**it)};
        }
    }
    return Hit{};
}

bool UISystem::IsPointerOverUI(glm::vec2 position) const {
    return HitTest(position).object != nullptr;
}

void UISystem::CollectGraphics(std::vector<const Graphic*>& out) const {
    out.clear();
    ForEachInDrawOrder([&out](SceneObject& object) {
        for (const auto& c : object.components()) {
            if (const auto* g = dynamic_cast<const Graphic*>(c.get());
                g != nullptr && g->isActiveAndEnabled()) {
                out.push_back(g);
            }
        }
    });
}

void UISystem::Step(World&) {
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
    if (down) {
        HandleDown(input.pointerPosition());
    }
    if (up) {
        HandleUp(input.pointerPosition());
    }
}

void UISystem::HandleDown(glm::vec2 position) {
    const Button* button = HitTest(position).button;
    pressed_ = button;
    pressedObjectId_ = button != nullptr ? button->gameObject().id() : 0;
}

void UISystem::HandleUp(glm::vec2 position) {
    const Button* pressed = pressed_;
    pressed_ = nullptr;
    Button* released = HitTest(position).button;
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
