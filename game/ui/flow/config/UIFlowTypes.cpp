/*
 * Registers the library's two component types under string names, which are separate from the C++
 * names: renaming a class does not change them.
 */
#include "game/ui/flow/config/UIFlowTypes.h"

#include "engine/scene/Registry.h"
#include "game/ui/flow/config/UICollection.h"
#include "game/ui/flow/config/UIFlowControllerInstaller.h"

namespace Tessel::uiFlowController::config {

void RegisterUIFlowTypes(engine::scene::Registry& registry) {
    registry.Component<UICollection>("UICollection");
    registry.Component<UIFlowControllerInstaller>("UIFlowControllerInstaller");
}

}  // namespace Tessel::uiFlowController::config
