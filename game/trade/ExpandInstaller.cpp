/*
 * Takes a gate's four parts from scene fields and hands them to the gate's scope, where the gate's
 * components receive them.
 */
#include "game/trade/ExpandInstaller.h"

#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/trade/ExpandCollisionManager.h"
#include "game/trade/ExpandGateManager.h"
#include "game/trade/ExpandManager.h"

void ExpandInstaller::Describe(engine::scene::FieldsOf<ExpandInstaller>& f) {
    using E = ExpandInstaller;
    f.Field("expandCollisionManager", &E::expandCollisionManager)
        .Field("expandManager", &E::expandManager)
        .Field("expandDSSO", &E::expandDSSO)
        .Field("expandGateManager", &E::expandGateManager);
}

void ExpandInstaller::InstallBindings(engine::di::Scope& container) {
    // The names repeat those in Describe; a new part needs a line in both, and its field must be
    // set before this runs.
    GivenBindings(container)
        .Given("expandCollisionManager", expandCollisionManager)
        .Given("expandDSSO", expandDSSO)
        .Given("expandManager", expandManager)
        .Given("expandGateManager", expandGateManager)
        .Done();
}
