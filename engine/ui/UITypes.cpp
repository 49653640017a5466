/*
 * Ties each UI component class to the name that scene data uses for it.
 */
#include "engine/ui/UITypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace engine::ui {

// The strings are what the data refers to, so renaming a class must leave its string alone.
void RegisterUITypes(scene::Registry& registry) {
    registry.Component<Canvas>("Canvas");
    registry.Component<RectTransform>("RectTransform");
    registry.Component<Image>("Image");
    registry.Component<Text>("Text");
    registry.Component<Button>("Button");
    registry.Component<WorldText>("WorldText");
    registry.Component<Joystick>("Joystick");
}

}  // namespace engine::ui
