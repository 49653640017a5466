/*
 * Looks up the RectTransform beside the graphic on its object at each call and takes the screen
 * rectangle and canvas from it.
 */
#include "engine/ui/Graphic.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

// Without a RectTransform this is a rectangle of zero size at the origin, so callers need no null
// check, unlike with canvas().
Rect Graphic::ScreenRect() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->ScreenRect() : Rect{};
}

Canvas* Graphic::canvas() const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->canvas() : nullptr;
}

void Graphic::CheckSceneData(scene::DataCheck& check) const {
    if (rectTransform() == nullptr) {
        check.Error(
            "", "a UI graphic needs a RectTransform on its object '" + gameObject().Path() + "'");
    }
}

}  // namespace engine::ui
