/*
 * Runs the shared stone delivery as a coroutine that the stations' entry and exit calls start and
 * stop. Start loads the remainders from the save, works out whether the goal is already met and
 * fills the labels. The coroutine then takes stones from the backpack and lowers rems, the one
 * array that the labels, the save and the state report draw on. Remainders are staged in the save
 * manager before the file is written.
 */
#include "game/trade/JewelersManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/tuning/CommonSettingsSO.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/trade/JewelerManager.h"
#include "game/ui/UIGameplayManager.h"

void JewelersManager::Describe(engine::scene::FieldsOf<JewelersManager>& f) {
    using J = JewelersManager;
    f.Field("sts", &J::sts)
        .Receive("commonSettingsSO", &J::commonSettingsSO)
        .Receive("backpackDSSO", &J::backpackDSSO)
        .Receive("backpackManager", &J::backpackManager)
        .ReceiveList("jewelerManagers", &J::jewelerManagers)
        .Receive("audioManager", &J::audioManager)
        .Receive("uIGameplayManager", &J::uIGameplayManager)
        .Receive("saveLoadManager", &J::saveLoadManager);
}

void JewelersManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // The remainders are indexed by kind: every kind must be served, and served once.
    bool once = sts.size() == engine::EnumCount<StoneType>();
    // With as many entries as kinds, the absence of a duplicate means that none is missing; JSP,
    // JSP, LAP fails at i = 1, j = 0.
    for (std::size_t i = 0; once && i < sts.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            once = once && sts[j] != sts[i];
        }
    }
    if (!once) {
        check.Error("sts", "must hold each stone kind (JSP, QRZ, LAP) exactly once");
    }
}

void JewelersManager::Awake() {
    tickDelay = commonSettingsSO->InteractionTickDelay_Seconds();
}

void JewelersManager::Start() {
    Load();
    // Needs the loaded remainders, and uses the check without the win panel and sound, so loading
    // a finished game does not celebrate again.
    CheckJeweleryFinish();
    UpdateAllRemTexts();
}

int JewelersManager::Remaining(StoneType type) const {
    return rems[static_cast<std::size_t>(type)];
}

void JewelersManager::PlayerEnetered() {
    // Side by side, two stations' areas hold the miner at once: one delivery serves both.
    if (++areasInside_ > 1 || isJeweleryFinished_) {
        // The entry has been counted even when nothing starts, so that its exit has something to
        // balance.
        return;
    }
    deliveryRoutine_ = StartRoutine(StoneToReduceReqsRoutine());
    started_ = true;
}

void JewelersManager::PlayerExited() {
    // With two areas held, the first exit takes the count from 2 to 1 and returns; the second
    // reaches 0 and goes on to stop the delivery.
    if (areasInside_ > 0 && --areasInside_ > 0) {
        return;
    }
    if (started_) {
        StopRoutine(deliveryRoutine_);
        audioManager->StopAudio(AudioType::Jeweler);
        SaveRems();
    }
}

engine::Routine JewelersManager::StoneToReduceReqsRoutine() {
    audioManager->PlayAudio(AudioType::Jeweler);
    for (StoneType type : sts) {
        // The reference is held across the co_await, so rems must keep its storage while a
        // delivery runs.
        int& rem = rems[static_cast<std::size_t>(type)];
        // Both counts are read anew after each pause. With 2 stones in the backpack and 5 missing,
        // the loop runs twice and leaves 3.
        while (backpackDSSO->Stones[type] >= 1 && rem > 0) {
            // The stone's own save writes the remainder it leaves too.
            StageRem(type, rem - 1);
            backpackManager->RemoveStone(type, 1);
            rem -= 1;
            UpdateRemTexts(type);
            co_await engine::WaitSeconds{tickDelay};
        }
    }
    MidGameCheckJewelryFinish();
    audioManager->StopAudio(AudioType::Jeweler);
    SaveRems();
}

void JewelersManager::LoadRems() {
    // Sized by sts yet indexed by kind, which fits because CheckSceneData asks for each kind
    // exactly once.
    rems.assign(sts.size(), 0);
    for (StoneType type : sts) {
        rems[static_cast<std::size_t>(type)] = saveLoadManager->Rem(type);
    }
}

void JewelersManager::CheckJeweleryFinish() {
    for (StoneType type : sts) {
        if (Remaining(type) >= 1) {
            return;
        }
    }
    isJeweleryFinished_ = true;
}

void JewelersManager::MidGameCheckJewelryFinish() {
    CheckJeweleryFinish();
    if (isJeweleryFinished_) {
        uIGameplayManager->OnJewelryFinish();
        audioManager->PlayAudio(AudioType::Win);
    }
}

void JewelersManager::UpdateAllRemTexts() {
    for (JewelerManager* station : jewelerManagers) {
        // Here i is a StoneType value, not a position in sts; only the length of sts is used.
        for (std::size_t i = 0; i < sts.size(); ++i) {
            station->UpdateRemText(static_cast<int>(i), rems[i]);
        }
    }
}

void JewelersManager::UpdateRemTexts(StoneType type) {
    for (JewelerManager* station : jewelerManagers) {
        station->UpdateRemText(static_cast<int>(type), Remaining(type));
    }
}

void JewelersManager::StageRem(StoneType type, int value) {
    saveLoadManager->Rem(type, value);
}

void JewelersManager::SaveRems() {
    for (std::size_t i = 0; i < rems.size(); ++i) {
        StageRem(static_cast<StoneType>(i), rems[i]);
    }
    Save();
}

void JewelersManager::Save() {
    saveLoadManager->Save();
}

void JewelersManager::Load() {
    LoadRems();
}

void JewelersManager::ReportState(nlohmann::json& state) const {
    nlohmann::json& jewelers = state["jewelers"];
    for (std::size_t i = 0; i < rems.size(); ++i) {
        jewelers[std::string(engine::EnumName(static_cast<StoneType>(i)))] = rems[i];
    }
    jewelers["finished"] = isJeweleryFinished_;
}
