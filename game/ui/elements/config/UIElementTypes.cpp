/*
 * Makes the collection and its installer known to the scene registry under their class names, the
 * strings by which scene data refers to these components.
 */
#include "game/ui/elements/config/UIElementTypes.h"

#include "engine/scene/Registry.h"
#include "game/ui/elements/config/UIElementControllerCollection.h"
#include "game/ui/elements/config/UIElementControllerInstaller.h"

namespace Tessel::uielementcontroller::config {

void RegisterUIElementTypes(engine::scene::Registry& registry) {
    registry.Component<UIElementControllerCollection>("UIElementControllerCollection");
    registry.Component<UIElementControllerInstaller>("UIElementControllerInstaller");
}

}  // namespace Tessel::uielementcontroller::config
