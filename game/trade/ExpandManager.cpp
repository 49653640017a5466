/*
 * Keeps one gate's remaining price in its ExpandDSSO and derives the label and the barrier from
 * it. Start loads the price and shows the result; in play the payment lowers it through
 * ReduceRemainingCost, stages or saves it, and calls OnRemainingCostIsZero once nothing is left.
 * Both ways of opening meet in Open, which holds the count of bridges to one for each gate.
 */
#include "game/trade/ExpandManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/ui/WorldText.h"
#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/frame/state/ExpandDSSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedValueBounds.h"
#include "game/trade/BridgesManager.h"
#include "game/trade/ExpandGateManager.h"

void ExpandManager::Describe(engine::scene::FieldsOf<ExpandManager>& f) {
    using E = ExpandManager;
    f.Field("remainingCostTxt", &E::remainingCostTxt)
        .Field("expandType", &E::expandType)
        .Receive("expandDSSO", &E::expandDSSO)
        .Receive("expandGateManager", &E::expandGateManager)
        .Receive("bridgesManager", &E::bridgesManager)
        .Receive("audioManager", &E::audioManager)
        .Receive("hapticsManager", &E::hapticsManager)
        .Receive("saveLoadManager", &E::saveLoadManager);
}

void ExpandManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // The label is used without a null test from Start onwards, so the scene has to supply it.
    if (remainingCostTxt == nullptr) {
        check.Error("remainingCostTxt", "expected the path of the WorldText that shows the price");
    }
}

void ExpandManager::Start() {
    // The price must be loaded first, since the label and the gate are both set from it.
    Load();
    RefreshRemainingCostTxt();
    RefreshGateState();
}

void ExpandManager::ReduceRemainingCost(int value) {
    expandDSSO->SetRemainingCost(SavedValueBounds::Subtract(expandDSSO->RemainingCost(), value));
    RefreshRemainingCostTxt();
}

bool ExpandManager::IsRemainingCostZero() const {
    return expandDSSO->RemainingCost() == 0;
}

int ExpandManager::GetRemainingCost() const {
    return expandDSSO->RemainingCost();
}

void ExpandManager::OnRemainingCostIsZero() {
    // Opening comes before the event, so handlers find the barrier gone and the bridge counted.
    Open();
    audioManager->PlayAudio(AudioType::Gate);
    hapticsManager->Pulse(HapticType::Gate);
    OnGateOpened.Raise(expandType);
}

void ExpandManager::RefreshRemainingCostTxt() {
    if (expandDSSO->RemainingCost() != 0) {
        remainingCostTxt->SetText(std::to_string(expandDSSO->RemainingCost()));
    } else {
        // Nothing here switches the label on again, which fits a price that only goes down.
        remainingCostTxt->SetEnabled(false);
    }
}

void ExpandManager::RefreshGateState() {
    if (expandDSSO->RemainingCost() != 0) {
        expandGateManager->CloseGate();
    } else {
        // Calls Open directly, so a gate already paid for at start-up skips the sound, the pulse
        // and OnGateOpened.
        Open();
    }
}

void ExpandManager::Open() {
    expandGateManager->OpenGate();
    // Counted once, whether found paid at start-up or paid off now.
    if (!open_) {
        open_ = true;
        bridgesManager->IncreaseBridgesOpened();
    }
}

void ExpandManager::StageRemainingCost() {
    // The price is filed by expandType alone, so each gate needs a type of its own; two sharing
    // one would overwrite each other's price.
    saveLoadManager->BridgeRem(expandType, expandDSSO->RemainingCost());
}

void ExpandManager::Save() {
    StageRemainingCost();
    saveLoadManager->Save();
}

void ExpandManager::Load() {
    expandDSSO->SetRemainingCost(saveLoadManager->BridgeRem(expandType));
}

void ExpandManager::ReportState(nlohmann::json& state) const {
    nlohmann::json& gates = state["gates"];
    // The first gate to report creates the array and later ones append to it, so the order of
    // entries is the order of reporting.
    if (!gates.is_array()) {
        gates = nlohmann::json::array();
    }
    gates.push_back({{"type", engine::EnumName(expandType)},
                     {"base", expandDSSO->BaseCost()},
                     {"remaining", expandDSSO->RemainingCost()},
                     {"open", open_}});
}
