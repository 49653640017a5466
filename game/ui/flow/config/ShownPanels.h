#pragma once

#include <span>

#include "game/ui/flow/domain/entity/UIType.h"

namespace engine {
class Component;
}
namespace engine::scene {
class DataCheck;
}

namespace Tessel::uiFlowController::config {

// For a component that shows or hides panels by type: reports at its path each type of `types`
// for which the UICollections of its scene do not hold exactly one entry, so that a missing or
// doubled panel stops the load rather than the first show (which may come an hour into a game).
// Walks the scene once; a scene without any collection (a template's prototype) is left to the
// composition.
void CheckShownPanels(engine::scene::DataCheck& check, const engine::Component& writer,
                      std::span<const domain::entity::UIType> types);

}  // namespace Tessel::uiFlowController::config
