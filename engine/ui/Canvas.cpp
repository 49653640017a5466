#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/common.hpp>

#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Canvas::Describe(scene::FieldsOf<Canvas>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::CheckSceneData(scene::DataCheck& check) const {
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        check.Error("referenceResolution", "expected a width and a height above 0");
    }
    if (!(matchWidthOrHeight >= 0.0f && matchWidthOrHeight <= 1.0f)) {
        check.Error("matchWidthOrHeight", "expected a value from 0 (width) to 1 (height)");
    }
}

glm::vec2 Canvas::screenSize() const {
    // A world without a UI service (a scratch world for checking templates) lays the canvas out
    // at its reference resolution.
    const UISystem* ui = world().Find<UISystem>();
    return ui != nullptr ? ui->screenSize() : referenceResolution;
}

float Canvas::scaleFactor() const {
    const glm::vec2 screen = screenSize();
    // Blending the ratios in log space makes half-way matching treat shrinking and growing alike.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Rect Canvas::rect() const {
    return Rect{glm::vec2(0.0f), screenSize() / scaleFactor()};
}

Rect Canvas::safeArea() const {
    const Rect whole = rect();
    const UISystem* ui = world().Find<UISystem>();
    if (ui == nullptr) {
        return whole;
    }
    // Layout counts up from the bottom edge; insets that meet leave a line, never a mirrored area.
    const UISystem::Insets& insets = ui->safeAreaInsets();
    const float scale = scaleFactor();
    const glm::vec2 low = glm::vec2(insets.left, insets.bottom) / scale;
    const glm::vec2 high = whole.max - glm::vec2(insets.right, insets.top) / scale;
    return Rect{low, glm::max(low, high)};
}

}  // namespace engine::ui
