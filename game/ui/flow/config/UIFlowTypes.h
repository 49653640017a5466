#pragma once

namespace engine::scene {
class Registry;
}

namespace Tessel::uiFlowController::config {

// Registers the panel flow library's scene types: UICollection and UIFlowControllerInstaller.
void RegisterUIFlowTypes(engine::scene::Registry& registry);

}  // namespace Tessel::uiFlowController::config
