/*
 * Projects a world point to the screen each frame and moves a canvas rectangle there. Start
 * records the graphics under the rectangle and their colours in two lists that share an index.
 * Update converts the projected point to canvas units and, if an object to uncover is named,
 * passes the answer of Covers on to Fade. Fade works from the recorded colours, so graphics added
 * or recoloured after Start are not followed.
 */
#include "game/ui/WorldPin.h"

#include <glm/common.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

// Depth first: an object's own graphic goes in before those of its children, down the whole
// subtree.
void CollectGraphics(engine::Transform& at, std::vector<engine::ui::Graphic*>& into) {
    if (auto* g = at.gameObject().GetComponent<engine::ui::Graphic>()) {
        into.push_back(g);
    }
    for (engine::Transform* child : at.children()) {
        CollectGraphics(*child, into);
    }
}

}  // namespace

void WorldPin::Start() {
    // With nothing to uncover, Update does not call Fade, so both lists can stay empty.
    if (uncover == nullptr) {
        return;
    }
    CollectGraphics(rect->gameObject().transform(), graphics_);
    for (const engine::ui::Graphic* g : graphics_) {
        colors_.push_back(g->color());
    }
}

void WorldPin::Update() {
    const engine::Camera* camera = engine::Camera::FindMain(world().scene());
    const engine::ui::UISystem* ui = world().Find<engine::ui::UISystem>();
    const engine::ui::Canvas* canvas = rect->canvas();
    if (camera == nullptr || ui == nullptr || canvas == nullptr) {
        return;
    }
    const glm::vec2 screen = ui->screenSize();
    // Written as a negated test so that a NaN size also returns, as zero does.
    if (!(screen.x > 0.0f && screen.y > 0.0f)) {
        return;
    }
    const glm::vec3 at = camera->WorldToScreenPoint(target->position() + offset, screen);
    // A depth of zero or less has no usable screen point. This return also skips the fade below,
    // so the last opacity stays.
    if (!(at.z > 0.0f)) {
        return;
    }
    // Screen pixels (y down) to the canvas's units (y up), from the corner its children start at.
    const float scale = canvas->scaleFactor();
    // On a screen 1080 high with scale 2 and a safe area starting at (0, 20), pixel (960, 300)
    // becomes (480, 390), then (480, 370). The corner is subtracted after the division because it
    // is in canvas units.
    const glm::vec2 point = glm::vec2(at.x, screen.y - at.y) / scale - canvas->safeArea().min;
    if (point != rect->anchoredPosition) {
        rect->anchoredPosition = point;
    }
    if (uncover != nullptr) {
        Fade(Covers(*camera, screen));
    }
}

bool WorldPin::Covers(const engine::Camera& camera, glm::vec2 screen) const {
    const glm::vec3 feet = camera.WorldToScreenPoint(uncover->position(), screen);
    const glm::vec3 head = camera.WorldToScreenPoint(
        uncover->position() + glm::vec3(0.0f, uncoverHeight, 0.0f), screen);
    // Both ends must be in front of the camera for the line to be tested; otherwise the answer is
    // false and Fade restores full colour.
    if (!(feet.z > 0.0f && head.z > 0.0f)) {
        return false;
    }
    // The upright line from feet to head against the rectangle.
    const engine::ui::Rect r = rect->ScreenRect();
    // Sorting the ends makes the test independent of which is higher on the screen. It compares
    // the line's bounding box, so a slanted line can count when only its box overlaps; touching
    // edges count too.
    const glm::vec2 lo = glm::min(glm::vec2(feet), glm::vec2(head));
    const glm::vec2 hi = glm::max(glm::vec2(feet), glm::vec2(head));
    return lo.x <= r.max.x && hi.x >= r.min.x && lo.y <= r.max.y && hi.y >= r.min.y;
}

void WorldPin::Fade(bool faded) {
    if (faded == faded_) {
        return;
    }
    faded_ = faded;
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        // Starting from the recorded colour keeps repeated fades from compounding: alpha 0.8 goes
        // to 0.28 at a factor of 0.35, then back to 0.8.
        glm::vec4 color = colors_[i];
        color.a *= faded ? uncoveredAlpha : 1.0f;
        graphics_[i]->SetColor(color);
    }
}

void WorldPin::Describe(engine::scene::FieldsOf<WorldPin>& f) {
    f.Field("target", &WorldPin::target)
        .Field("offset", &WorldPin::offset)
        .Field("rect", &WorldPin::rect)
        .Field("uncover", &WorldPin::uncover)
        .Field("uncoverHeight", &WorldPin::uncoverHeight)
        .Field("uncoveredAlpha", &WorldPin::uncoveredAlpha);
}

void WorldPin::CheckSceneData(engine::scene::DataCheck& check) const {
    if (target == nullptr) {
        check.Error("target", "expected the path of the object to stand over");
    }
    if (rect == nullptr) {
        // Update computes a position measured from the parent's lower left, which holds only with
        // both anchors at zero.
        check.Error("rect", "expected the path of the rectangle to keep over it");
    } else if (rect->anchorMin != glm::vec2(0.0f) || rect->anchorMax != glm::vec2(0.0f)) {
        check.Error("rect", "expected a rectangle anchored at its parent's lower left, [0, 0]");
    }
    if (!(uncoverHeight >= 0.0f)) {
        check.Error("uncoverHeight", "expected a height of 0 metres or more");
    }
    if (!(uncoveredAlpha >= 0.0f && uncoveredAlpha <= 1.0f)) {
        check.Error("uncoveredAlpha", "expected a share of the alpha from 0 to 1");
    }
}
