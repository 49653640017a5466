/*
 * Holds no count of its own: Awake, the increments and the report all work on the shared
 * BridgesDSSO.
 */
#include "game/trade/BridgesManager.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Fields.h"
#include "game/frame/state/BridgesDSSO.h"

void BridgesManager::Describe(engine::scene::FieldsOf<BridgesManager>& f) {
    f.Receive("bridgesDSSO", &BridgesManager::bridgesDSSO);
}

void BridgesManager::Awake() {
    bridgesDSSO->SetOpenedBridges(0);
}

void BridgesManager::OnBridgeOpened() {
    IncreaseBridgesOpened();
}

// Repeats are not detected, so a caller must report a bridge once, as ExpandManager does with its
// open_ flag.
void BridgesManager::IncreaseBridgesOpened() {
    bridgesDSSO->SetOpenedBridges(bridgesDSSO->OpenedBridges() + 1);
}

int BridgesManager::OpenedBridges() const {
    return bridgesDSSO->OpenedBridges();
}

void BridgesManager::ReportState(nlohmann::json& state) const {
    state["bridges"] = {{"opened", OpenedBridges()}};
}
