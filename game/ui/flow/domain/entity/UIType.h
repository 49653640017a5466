#pragma once

#include "engine/core/Enum.h"

namespace Tessel::uiFlowController::domain::entity {

// The UI panels that the panel flow library shows and hides; shared by the game.
GEM_ENUM(UIType, start, gameplay, pause, win, lose, ad, shop, longAxeLoot, goldAxeLoot, settings,
         goldPickaxeBarGO, longPickaxeBarGO)

}  // namespace Tessel::uiFlowController::domain::entity

using UIType = Tessel::uiFlowController::domain::entity::UIType;
