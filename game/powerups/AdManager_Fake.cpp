#include "game/powerups/AdManager_Fake.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "game/frame/TimeScaleManager.h"
#include "game/frame/tuning/AdSettingsSO.h"
#include "game/ui/elements/config/WrittenTags.h"
#include "game/ui/elements/controller/UIElementController.h"
#include "game/ui/flow/config/ShownPanels.h"
#include "game/ui/flow/controller/UIFlowController.h"

namespace {

// The longest int in decimal: "-2147483648".
constexpr int INT_DIGITS = 11;

// An "advert" line of the trace: its start, with the power-up and the seconds it counts, or its
// end (seconds < 0).
void TraceAdvert(std::string_view action, LootType lootType, int seconds) {
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    body.BeginObject().Key("action").String(action);
    body.Key("powerUp").String(engine::EnumName(lootType));
    if (seconds >= 0) {
        body.Key("seconds").Int(seconds);
    }
    engine::Trace::Emit("advert", body.EndObject());
}

// Whole seconds of an advert length, cut towards zero; a negative length counts as 0.
int WholeSeconds(float seconds) {
    return static_cast<int>(std::clamp<double>(seconds, 0.0, std::numeric_limits<int>::max()));
}

}  // namespace

void AdManager_Fake::Describe(engine::scene::FieldsOf<AdManager_Fake>& f) {
    using A = AdManager_Fake;
    f.Receive("adSettingsSO", &A::adSettingsSO)
        .Receive("uIElementController", &A::uIElementController)
        .Receive("uIFlowController", &A::uIFlowController)
        .Receive("timeScaleManager", &A::timeScaleManager);
}

void AdManager_Fake::CheckSceneData(engine::scene::DataCheck& check) const {
    constexpr std::string_view TEXTS[] = {AD_TIME};
    Tessel::uielementcontroller::config::CheckWrittenTags(check, *this, TEXTS, {});
    constexpr UIType PANELS[] = {UIType::ad};
    Tessel::uiFlowController::config::CheckShownPanels(check, *this, PANELS);
}

void AdManager_Fake::ShowLootAd(LootType lootType) {
    // The advert panel takes every press, so a second request means a caller past the panel;
    // a second countdown would pay one offer twice.
    if (playing_) {
        return;
    }
    playing_ = true;
    lt = lootType;
    timer = WholeSeconds(adSettingsSO->AdTimes()[engine::Index(AdType::rewarded)]);
    TraceAdvert("start", lt, timer);
    WriteTimer();
    uIFlowController->Show(UIType::ad);
    timeScaleManager->Pause();
    auto& tweens = world().Service<engine::tween::TweenRunner>();
    countdown_ = tweens
                     .ToInt([this] { return timer; },
                            [this](int value) {
                                // The label changes only when the whole number does.
                                if (value != timer) {
                                    timer = value;
                                    WriteTimer();
                                }
                            },
                            0, static_cast<float>(timer), &gameObject())
                     .SetEase(engine::tween::Ease::Linear)
                     .SetUnscaledTime()
                     .OnComplete([this] { FinishAd(); });
}

void AdManager_Fake::FinishAd() {
    playing_ = false;
    TraceAdvert("end", lt, -1);
    timeScaleManager->Resume();
    uIFlowController->Hide(UIType::ad);
    OnLootAdFinish.Raise(lt);
}

void AdManager_Fake::WriteTimer() {
    char text[INT_DIGITS];
    const char* end = std::to_chars(text, text + sizeof text, timer).ptr;
    uIElementController->SetValue(AD_TIME, std::string_view(text, end - text));
}

void AdManager_Fake::ReportState(nlohmann::json& state) const {
    nlohmann::json advert = {{"playing", playing_}, {"powerUp", nullptr}, {"secondsLeft", nullptr}};
    if (playing_) {
        advert["powerUp"] = engine::EnumName(lt);
        advert["secondsLeft"] = timer;
    }
    state["advert"] = std::move(advert);
}
