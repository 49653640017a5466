#pragma once

namespace engine::scene {
class Registry;
}

namespace Tessel::uielementcontroller::config {

// Registers the element binding library's scene types: UIElementControllerCollection and
// UIElementControllerInstaller.
void RegisterUIElementTypes(engine::scene::Registry& registry);

}  // namespace Tessel::uielementcontroller::config
