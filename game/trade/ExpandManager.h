#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"
#include "game/persistence/SaveLoadUser.h"

namespace engine::ui {
class WorldText;
}

class AudioManager;
class HapticsManager;
class BridgesManager;
class ExpandDSSO;
class ExpandGateManager;
class SaveLoadManager;

// One gate's price: what is still to pay, the label in the world that counts it down, and its
// saving under the key of its ExpandType. A gate found paid at start-up opens at once, without
// sound; a gate paid off in play opens with its fanfare and a pulse. Either way it counts once
// among the open bridges, and it never closes again.
class ExpandManager : public engine::Component, public SaveLoadUser, public engine::StateReporter {
public:
    // The gate was paid off in play and has opened (never for a gate found paid at start-up).
    // A handler may watch the bridge it opens; the gate is already counted among the open ones.
    engine::Event<ExpandType> OnGateOpened{"ExpandManager", "OnGateOpened"};

    // RemainingCost -= value, and the label shows it.
    void ReduceRemainingCost(int value);
    bool IsRemainingCostZero() const;
    int GetRemainingCost() const;
    // Which gate this is: the key its price is saved under.
    ExpandType Type() const { return expandType; }
    // The payment found the price at 0: the gate opens, the bridge counts, the fanfare plays and
    // OnGateOpened is raised.
    void OnRemainingCostIsZero();
    // The label shows the price, or is switched off at 0 (its text left as it was).
    void RefreshRemainingCostTxt();
    // Closes the gate while a price is left, opens it at 0.
    void RefreshGateState();

    // Puts RemainingCost into the saved-progress facade without writing the file, so that the
    // next write, whoever makes it, carries the price as it is now.
    void StageRemainingCost();
    void Save() override;
    void Load() override;

    // One entry of "gates": type, base, remaining, open.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<ExpandManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;

private:
    void Open();

    engine::ui::WorldText* remainingCostTxt = nullptr;
    ExpandType expandType = ExpandType::e0_1;
    ExpandDSSO* expandDSSO = nullptr;                // received
    ExpandGateManager* expandGateManager = nullptr;  // received
    BridgesManager* bridgesManager = nullptr;        // received
    AudioManager* audioManager = nullptr;            // received
    HapticsManager* hapticsManager = nullptr;        // received
    SaveLoadManager* saveLoadManager = nullptr;      // received

    bool open_ = false;
};
