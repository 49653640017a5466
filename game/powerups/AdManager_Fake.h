#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "engine/tween/Tween.h"
#include "game/frame/Enums.h"
#include "game/powerups/IAdManager.h"

namespace Tessel::uiFlowController::controller {
class UIFlowController;
}
namespace Tessel::uielementcontroller::controller {
class UIElementController;
}

class AdSettingsSO;
class TimeScaleManager;

// The simulated advert that pays for a power-up: the advert panel with a countdown of whole
// seconds of real time, the game world frozen meanwhile. At 0 the world resumes, the panel hides
// and OnLootAdFinish names the power-up. One advert plays at a time: a request while one plays is
// ignored, so one offer never pays out twice.
class AdManager_Fake : public engine::Component, public IAdManager, public engine::StateReporter {
public:
    // The tag of the countdown label.
    static constexpr std::string_view AD_TIME = "AdTime";

    // Plays the advert for `lootType`, AdTimes[1] seconds cut to whole seconds (below 1, or
    // negative: 0, which still freezes and unfreezes the world and raises OnLootAdFinish).
    void ShowLootAd(LootType lootType) override;
    bool IsPlaying() const { return playing_; }

    // {"advert": {"playing", "powerUp", "secondsLeft"}}; the last two are null between adverts.
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<AdManager_Fake>& f);
    // The tags it writes and the panels it shows are in the scene's tables.
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    void WriteTimer();
    void FinishAd();

    AdSettingsSO* adSettingsSO = nullptr;  // received
    Tessel::uielementcontroller::controller::UIElementController* uIElementController =
        nullptr;                                                                         // received
    Tessel::uiFlowController::controller::UIFlowController* uIFlowController = nullptr;  // received
    TimeScaleManager* timeScaleManager = nullptr;                                        // received

    int timer = 0;
    LootType lt = LootType::longAxe;
    bool playing_ = false;
    engine::tween::Tween countdown_;
};
