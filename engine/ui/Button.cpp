/*
 * Connects a pressable object to its click handler. Describe exposes the binding and the pressed
 * look as scene fields, CheckSceneData reports objects that lack what a click needs, and Click
 * passes the button's own object to the binding as caller.
 */
#include "engine/ui/Button.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Button::Describe(scene::FieldsOf<Button>& f) {
    f.Field("onClick", &Button::onClick_)
        .Field("pressedScale", &Button::pressedScale)
        .Field("pressedShade", &Button::pressedShade);
}

void Button::CheckSceneData(scene::DataCheck& check) const {
    if (rectTransform() == nullptr) {
        check.Error("",
                    "a Button needs a RectTransform on its object '" + gameObject().Path() + "'");
    }
    const scene::MethodInfo* method = onClick_.method;
    // Only handlers that take a kind marker set `findMarker`, so it is tested before it is called.
    // An unbound button has no method and passes.
    if (method != nullptr && method->findMarker && method->findMarker(gameObject()) == nullptr) {
        check.Error("onClick", "click handler " + method->name + " takes the button's " +
                                   method->markerTypeName + ", but object '" + gameObject().Path() +
                                   "' has none");
    }
}

void Button::Click() {
    onClick_.Invoke(gameObject());
}

RectTransform* Button::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Rect Button::ScreenRect() const {
    // An object without a RectTransform gives a default Rect.
    const RectTransform* rect = rectTransform();
    return rect != nullptr ? rect->ScreenRect() : Rect{};
}

}  // namespace engine::ui
