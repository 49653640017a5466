/*
 * Switches a gate's three scene objects on or off together, through Show, so that they cannot end
 * up in different states. Show uses the pointers untested, which is why CheckSceneData reports
 * each one left unset.
 */
#include "game/trade/ExpandGateManager.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"

void ExpandGateManager::Describe(engine::scene::FieldsOf<ExpandGateManager>& f) {
    using E = ExpandGateManager;
    f.Field("gate", &E::gate)
        .Field("interactionArea", &E::interactionArea)
        .Field("coinIcon", &E::coinIcon);
}

void ExpandGateManager::CheckSceneData(engine::scene::DataCheck& check) const {
    const char* names[][2] = {{"gate", "the barrier"},
                              {"interactionArea", "the area where the miner pays"},
                              {"coinIcon", "the coin sign"}};
    // Runs parallel to names: values[i] belongs to names[i], so a new object needs an entry in
    // both and a higher loop bound.
    const void* values[] = {gate, interactionArea, coinIcon};
    for (std::size_t i = 0; i < 3; ++i) {
        if (values[i] == nullptr) {
            check.Error(names[i][0], std::string("expected the path of ") + names[i][1]);
        }
    }
}

void ExpandGateManager::CloseGate() {
    Show(true);
}

void ExpandGateManager::OpenGate() {
    Show(false);
}

void ExpandGateManager::Show(bool shown) {
    gate->SetActive(shown);
    interactionArea->SetActive(shown);
    coinIcon->SetActive(shown);
}
