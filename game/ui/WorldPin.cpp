#include "game/ui/WorldPin.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

void WorldPin::Update() {
    const engine::Camera* camera = engine::Camera::FindMain(world().scene());
    const engine::ui::UISystem* ui = world().Find<engine::ui::UISystem>();
    const engine::ui::Canvas* canvas = rect->canvas();
    if (camera == nullptr || ui == nullptr || canvas == nullptr) {
        return;
    }
    const glm::vec2 screen = ui->screenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f)) {
        return;
    }
    const glm::vec3 at = camera->WorldToScreenPoint(target->position() + offset, screen);
    if (!(at.z > 0.0f)) {
        return;
    }
    // Screen pixels (y down) to the canvas's units (y up), from the corner its children start at.
    const float scale = canvas->scaleFactor();
    const glm::vec2 point = glm::vec2(at.x, screen.y - at.y) / scale - canvas->safeArea().min;
    if (point != rect->anchoredPosition) {
        rect->anchoredPosition = point;
    }
}

void WorldPin::Describe(engine::scene::FieldsOf<WorldPin>& f) {
    f.Field("target", &WorldPin::target)
        .Field("offset", &WorldPin::offset)
        .Field("rect", &WorldPin::rect);
}

void WorldPin::CheckSceneData(engine::scene::DataCheck& check) const {
    if (target == nullptr) {
        check.Error("target", "expected the path of the object to stand over");
    }
    if (rect == nullptr) {
        check.Error("rect", "expected the path of the rectangle to keep over it");
    } else if (rect->anchorMin != glm::vec2(0.0f) || rect->anchorMax != glm::vec2(0.0f)) {
        check.Error("rect", "expected a rectangle anchored at its parent's lower left, [0, 0]");
    }
}
