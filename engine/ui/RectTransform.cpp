#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// The placement of the canvas itself: canvas units scaled to pixels from the screen's corner,
// its children laid out in the safe area.
RectTransform::Placement CanvasPlacement(const Canvas& canvas) {
    return {glm::vec2(0.0f), glm::vec2(canvas.scaleFactor()), canvas.safeArea()};
}

// The placement that a rectangle below `object` is laid out in: its nearest ancestor with a
// canvas or a rectangle. Objects without either are passed through.
RectTransform::Placement ParentPlacement(const SceneObject& object) {
    for (Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
        const SceneObject& above = t->gameObject();
        if (const Canvas* canvas = above.GetComponent<Canvas>()) {
            return CanvasPlacement(*canvas);
        }
        if (const RectTransform* rect = above.GetComponent<RectTransform>()) {
            return rect->Resolve();
        }
    }
    // Under no canvas: laid out against an empty rectangle at the screen's corner; nothing draws
    // or hits it.
    return {glm::vec2(0.0f), glm::vec2(1.0f), Rect{}};
}

}  // namespace

void RectTransform::Describe(scene::FieldsOf<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

RectTransform::Placement RectTransform::Resolve() const {
    if (const Canvas* own = gameObject().GetComponent<Canvas>()) {
        return CanvasPlacement(*own);
    }
    const Placement parent = ParentPlacement(gameObject());
    const glm::vec2 parentSize = parent.local.size();
    const glm::vec2 anchorLow = parent.local.min + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parent.local.min + parentSize * anchorMax;
    const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    const glm::vec2 pivotInParent = glm::mix(anchorLow, anchorHigh, pivot) + anchoredPosition;
    const glm::vec3& scale = transform().localScale();

    Placement placement;
    placement.origin = parent.origin + parent.scale * pivotInParent;
    placement.scale = parent.scale * glm::vec2(scale.x, scale.y);
    placement.local = Rect{-size * pivot, size * (1.0f - pivot)};
    return placement;
}

Rect RectTransform::ScreenRect() const {
    const Placement p = Resolve();
    const glm::vec2 a = p.origin + p.scale * p.local.min;
    const glm::vec2 b = p.origin + p.scale * p.local.max;
    // A negative scale mirrors the rectangle; its corners are put back in order.
    const glm::vec2 low = glm::min(a, b);
    const glm::vec2 high = glm::max(a, b);
    // Layout counts up from the bottom edge; the screen counts down from the top.
    const Canvas* c = canvas();
    const float screenHeight = c != nullptr ? c->rect().max.y * c->scaleFactor() : 0.0f;
    return Rect{{low.x, screenHeight - high.y}, {high.x, screenHeight - low.y}};
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace engine::ui
