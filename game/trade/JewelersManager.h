#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"
#include "game/persistence/SaveLoadUser.h"

class AudioManager;
class BackpackDSSO;
class BackpackManager;
class CommonSettingsSO;
class JewelerManager;
class SaveLoadManager;
class UIGameplayManager;

// The jewelers, the game's goal: one shared set of stones still missing per kind, shown at every
// station. While the miner stands at a station, matching stones pass from the backpack one at a
// time, kind by kind in the order of `sts`, a pause apart, with the delivery sound running; one
// pause after the last stone the goal is checked, and the delivery that leaves nothing missing
// shows the win panel. One delivery runs while the miner is inside at least one station's area: it
// starts at the first entry and stops at the last exit. Each stone's save carries the remainder it
// leaves, so the file never holds a stone gone without its count going down.
class JewelersManager : public engine::Component,
                        public SaveLoadUser,
                        public engine::StateReporter {
public:
    // A station's area entered or left by the miner.
    void PlayerEnetered();
    void PlayerExited();

    // Save only writes the file; Load reads the remainders.
    void Save() override;
    void Load() override;

    int Remaining(StoneType type) const;
    bool isJeweleryFinished() const { return isJeweleryFinished_; }

    // "jewelers": the count still missing of each kind (JSP, QRZ, LAP) and finished.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<JewelersManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StoneToReduceReqsRoutine();
    void LoadRems();
    void CheckJeweleryFinish();
    void MidGameCheckJewelryFinish();
    void UpdateAllRemTexts();
    void UpdateRemTexts(StoneType type);
    // Puts a remainder into the saved-progress facade without writing the file.
    void StageRem(StoneType type, int value);
    void SaveRems();

    CommonSettingsSO* commonSettingsSO = nullptr;    // received
    BackpackDSSO* backpackDSSO = nullptr;            // received
    BackpackManager* backpackManager = nullptr;      // received
    std::vector<JewelerManager*> jewelerManagers;    // received
    AudioManager* audioManager = nullptr;            // received
    UIGameplayManager* uIGameplayManager = nullptr;  // received
    SaveLoadManager* saveLoadManager = nullptr;      // received

    std::vector<StoneType> sts;
    // Indexed by the StoneType value.
    std::vector<int> rems;
    float tickDelay = 0.0f;
    engine::RoutineHandle deliveryRoutine_;
    bool started_ = false;
    bool isJeweleryFinished_ = false;
    int areasInside_ = 0;
};
