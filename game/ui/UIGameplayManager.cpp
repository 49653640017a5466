/*
 * Turns events from the backpack, economy, level, settings and power-up managers into HUD labels,
 * bar fills, panels and small animations. OnEnable subscribes the handlers and OnDisable removes
 * them; the handlers format values on the stack and pass them to the element controller by tag, or
 * ask the flow manager to show or hide a panel. Backpack and coin handlers reread the shared state
 * objects, while level and timer handlers use what the event carries. A few fields remember what
 * was last shown, so that texts and pulses are not restarted needlessly.
 */
#include "game/ui/UIGameplayManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Enum.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/core/World.h"
#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/powerups/PickaxeShapeManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/trade/EconomyManager.h"
#include "game/ui/UISettingsManager.h"
#include "game/ui/elements/config/WrittenTags.h"
#include "game/ui/elements/controller/UIElementController.h"
#include "game/ui/flow/config/ShownPanels.h"
#include "game/ui/flow/domain/usecase/UIFlowManager.h"

namespace {

// The bar's green channel: 1 when empty down to this when full.
constexpr float FULL_GREEN = 0.2f;
// The longest int in decimal: "-2147483648".
constexpr int INT_DIGITS = 11;

}  // namespace

void JoystickReferences::Describe(engine::scene::FieldsOf<JoystickReferences>& f) {
    f.Field("UIReferences", &JoystickReferences::UIReferences);
}

void UIGameplayManager::Describe(engine::scene::FieldsOf<UIGameplayManager>& f) {
    using U = UIGameplayManager;
    f.Field("joystickReferences", &U::joystickReferences)
        .Field("backpackFill", &U::backpackFill)
        .Field("backpackToScale", &U::backpackToScale)
        .Field("maxBackpackScale", &U::maxBackpackScale)
        .Field("normalBackpackScale", &U::normalBackpackScale)
        .Field("backpackScaleDuration", &U::backpackScaleDuration)
        .Field("levelBadge", &U::levelBadge)
        .Field("levelPopScale", &U::levelPopScale)
        .Field("levelPopDuration", &U::levelPopDuration)
        .Receive("uIElementController", &U::uIElementController)
        .Receive("economyDSSO", &U::economyDSSO)
        .Receive("economyManager", &U::economyManager)
        .Receive("backpackManager", &U::backpackManager)
        .Receive("backpackDSSO", &U::backpackDSSO)
        .Receive("playerLevelManager", &U::playerLevelManager)
        .Receive("uIFlowManager", &U::uIFlowManager)
        .Receive("uISettingsManager", &U::uISettingsManager)
        .Receive("audioManager", &U::audioManager)
        .Receive("pickaxeShapeManager", &U::pickaxeShapeManager);
}

void UIGameplayManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // levelBadge is not checked here because it may stay unset: the level handler tests it before
    // use.
    if (backpackFill == nullptr) {
        check.Error("backpackFill",
                    "must name the backpack bar's image, the one tagged \"Backpack\"");
    }
    if (backpackToScale == nullptr) {
        check.Error("backpackToScale",
                    "must name the HUD element that pulses while the backpack is full");
    }
    using Tessel::uielementcontroller::config::CheckWrittenTags;
    // These three lists mirror the tags and panels that the methods below use. A new SetValue tag
    // or Show call needs its entry here too, or a scene that lacks it passes this check.
    constexpr std::string_view TEXTS[] = {
        PLAYER_LEVEL_NUMBER,  XP_BAR_TEXT,         JSP, LAP, QRZ, COIN, BACKPACK_TEXT,
        LONG_PICKAXE_SECONDS, GOLD_PICKAXE_SECONDS};
    constexpr std::string_view IMAGES[] = {XP_BAR, LONG_PICKAXE_FILL, GOLD_PICKAXE_FILL, BACKPACK};
    CheckWrittenTags(check, *this, TEXTS, IMAGES);
    constexpr UIType PANELS[] = {UIType::settings, UIType::win, UIType::longPickaxeBarGO,
                                 UIType::goldPickaxeBarGO};
    Tessel::uiFlowController::config::CheckShownPanels(check, *this, PANELS);
}

void UIGameplayManager::OnEnable() {
    // Set before the subscriptions, since the analog setting's handler reads both colours. They
    // differ in alpha alone.
    whiteTransparent = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    whiteOpaque = glm::vec4(1.0f);
    using U = UIGameplayManager;
    backpackManager->OnStoneAddedToBackpack.Add<&U::BackpackManager_OnStoneAddedToBackpack>(this);
    backpackManager->OnStoneRemovedFromBackpack.Add<&U::BackpackManager_OnStoneRemovedFromBackpack>(
        this);
    backpackManager->OnInitializationFinish.Add<&U::BackpackManager_OnInitializationFinish>(this);
    backpackManager->OnCapacityUpgrade.Add<&U::BackpackManager_OnCapacityUpgrade>(this);
    economyManager->OnCoinCountChanged.Add<&U::EconomyManager_OnCoinCountChanged>(this);
    playerLevelManager->OnPlayerLevelIncrease.Add<&U::PlayerLevelManager_OnPlayerLevelIncrease1>(
        this);
    playerLevelManager->OnPlayerXPIncrease.Add<&U::PlayerLevelManager_OnPlayerXPIncrease>(this);
    playerLevelManager->OnPlayerMaxLevel.Add<&U::PlayerLevelManager_OnPlayerMaxLevel>(this);
    uISettingsManager->OnAnalogSettingsChanged.Add<&U::UISettingsManager_OnAnalogSettingsChanged>(
        this);
    pickaxeShapeManager->OnTimerStart.Add<&U::PickaxeShapeManager_OnTimerStart>(this);
    pickaxeShapeManager->OnTimerUpdate.Add<&U::PickaxeShapeManager_OnTimerUpdate>(this);
    pickaxeShapeManager->OnLootEffectEnd.Add<&U::PickaxeShapeManager_OnLootEffectEnd>(this);
}

// Mirrors OnEnable one for one. A handler added there needs its Remove here, or its event would go
// on calling a component that is switched off.
void UIGameplayManager::OnDisable() {
    using U = UIGameplayManager;
    backpackManager->OnStoneAddedToBackpack.Remove<&U::BackpackManager_OnStoneAddedToBackpack>(
        this);
    backpackManager->OnStoneRemovedFromBackpack
        .Remove<&U::BackpackManager_OnStoneRemovedFromBackpack>(this);
    backpackManager->OnInitializationFinish.Remove<&U::BackpackManager_OnInitializationFinish>(
        this);
    backpackManager->OnCapacityUpgrade.Remove<&U::BackpackManager_OnCapacityUpgrade>(this);
    economyManager->OnCoinCountChanged.Remove<&U::EconomyManager_OnCoinCountChanged>(this);
    playerLevelManager->OnPlayerLevelIncrease.Remove<&U::PlayerLevelManager_OnPlayerLevelIncrease1>(
        this);
    playerLevelManager->OnPlayerXPIncrease.Remove<&U::PlayerLevelManager_OnPlayerXPIncrease>(this);
    playerLevelManager->OnPlayerMaxLevel.Remove<&U::PlayerLevelManager_OnPlayerMaxLevel>(this);
    uISettingsManager->OnAnalogSettingsChanged
        .Remove<&U::UISettingsManager_OnAnalogSettingsChanged>(this);
    pickaxeShapeManager->OnTimerStart.Remove<&U::PickaxeShapeManager_OnTimerStart>(this);
    pickaxeShapeManager->OnTimerUpdate.Remove<&U::PickaxeShapeManager_OnTimerUpdate>(this);
    pickaxeShapeManager->OnLootEffectEnd.Remove<&U::PickaxeShapeManager_OnLootEffectEnd>(this);
}

void UIGameplayManager::ClickOnSettingsBtn() {
    uIFlowManager->Show(UIType::settings);
    audioManager->PlayAudio(AudioType::UI);
}

void UIGameplayManager::ClickOnWinClose() {
    audioManager->PlayAudio(AudioType::UI);
    uIFlowManager->Hide(UIType::win);
}

void UIGameplayManager::OnJewelryFinish() {
    uIFlowManager->Show(UIType::win);
}

// The event says which kind changed, not how many there are: the helpers read the count and the
// free space from backpackDSSO, so that state must be up to date before the event is raised.
void UIGameplayManager::BackpackManager_OnStoneAddedToBackpack(StoneType st) {
    UpdateStoneLabel(st);
    UpdateBackpackBar();
}

void UIGameplayManager::BackpackManager_OnStoneRemovedFromBackpack(StoneType st) {
    UpdateStoneLabel(st);
    UpdateBackpackBar();
}

// Writes all three kinds whatever their counts, so a kind with no stones gets its 0 as well.
void UIGameplayManager::BackpackManager_OnInitializationFinish() {
    for (StoneType st : {StoneType::JSP, StoneType::QRZ, StoneType::LAP}) {
        UpdateStoneLabel(st);
    }
    UpdateBackpackBar();
}

// Stone counts stay as they are, but the bar, its text and the pulse depend on capacity: a full
// 10/10 that becomes 10/20 drops to half and stops pulsing.
void UIGameplayManager::BackpackManager_OnCapacityUpgrade() {
    UpdateBackpackBar();
}

void UIGameplayManager::EconomyManager_OnCoinCountChanged() {
    WriteNumber(COIN, economyDSSO->Coins());
}

void UIGameplayManager::PlayerLevelManager_OnPlayerLevelIncrease1(
    const std::tuple<int, int, int>& level) {
    // The order in the tuple is the level, the experience it requires, then the experience held.
    const auto [number, xpReq, xp] = level;
    WriteNumber(PLAYER_LEVEL_NUMBER, number);
    // Stored before UpdateExperience, which divides by it. Later experience events bring just the
    // new amount and rely on this value.
    _xpReq = xpReq;
    UpdateExperience(xp);
    // The first level event merely puts the starting level on the HUD; pop and sound begin with
    // the second. Without a badge there is neither.
    if (levelShown_ && levelBadge != nullptr) {
        levelPop_.Kill();
        // A level gained in mid-pop would otherwise start from a swollen badge, and the way back
        // would end at that size instead of 1.
        levelBadge->SetLocalScale(glm::vec3(1.0f));
        levelPop_ = world()
                        .Service<engine::tween::TweenRunner>()
                        .Scale(*levelBadge, levelPopScale, levelPopDuration)
                        .SetEase(engine::tween::Ease::OutQuad)
                        .SetLoops(2, engine::tween::LoopType::Yoyo);
        audioManager->PlayAudio(AudioType::LevelUp);
    }
    levelShown_ = true;
}

void UIGameplayManager::PlayerLevelManager_OnPlayerXPIncrease(int xp) {
    UpdateExperience(xp);
}

// Writes the text and the fill directly instead of going through UpdateExperience, so no fraction
// of a requirement is shown at the top level.
void UIGameplayManager::PlayerLevelManager_OnPlayerMaxLevel(int maxLevel) {
    WriteNumber(PLAYER_LEVEL_NUMBER, maxLevel);
    uIElementController->SetValue(XP_BAR_TEXT, "MAX");
    uIElementController->SetValue(XP_BAR, 1.0f);
}

void UIGameplayManager::UISettingsManager_OnAnalogSettingsChanged(bool state) {
    // Only the colour changes: the joystick keeps working while it cannot be seen.
    for (engine::ui::Image* image : joystickReferences.UIReferences) {
        image->SetColor(state ? whiteOpaque : whiteTransparent);
    }
}

namespace {

// The fill tag and bar panel of each power-up, by LootType.
struct PowerupBar {
    std::string_view fillTag;
    std::string_view secondsTag;
    UIType panel;
};
// Looked up by the index of the LootType value, so the rows must keep the enum's order, and a new
// kind needs a row before its timer events arrive, or the lookup reads past the end.
constexpr PowerupBar POWERUP_BARS[] = {
    {UIGameplayManager::LONG_PICKAXE_FILL, UIGameplayManager::LONG_PICKAXE_SECONDS,
     UIType::longPickaxeBarGO},
    {UIGameplayManager::GOLD_PICKAXE_FILL, UIGameplayManager::GOLD_PICKAXE_SECONDS,
     UIType::goldPickaxeBarGO},
};

}  // namespace

void UIGameplayManager::PickaxeShapeManager_OnTimerStart(LootType lt) {
    const PowerupBar& bar = POWERUP_BARS[engine::Index(lt)];
    // Refilled before the panel is shown, so the bar does not appear with the level the last run
    // left.
    uIElementController->SetValue(bar.fillTag, 1.0f);
    // No rounded time can equal -1, so the next update writes the seconds even if they match the
    // number shown last.
    secondsShown_[engine::Index(lt)] = -1;
    uIFlowManager->Show(bar.panel);
}

void UIGameplayManager::PickaxeShapeManager_OnTimerUpdate(
    const std::tuple<LootType, float, float>& timer) {
    const auto [lt, remaining, total] = timer;
    const PowerupBar& bar = POWERUP_BARS[engine::Index(lt)];
    // With 7.5 of 30 seconds left the fill is 0.25 and the text below reads "8s".
    uIElementController->SetValue(bar.fillTag, engine::InverseLerp(0.0f, total, remaining));
    // The whole seconds left, rounded up ("12s"), written when they change.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
    // A reference, so that the assignment below updates the stored value and later frames within
    // the same second skip the text.
    int& shown = secondsShown_[engine::Index(lt)];
    if (seconds != shown) {
        shown = seconds;
        char text[INT_DIGITS + 1];
        char* end = std::to_chars(text, text + INT_DIGITS, seconds).ptr;
        *end++ = 's';
        uIElementController->SetValue(bar.secondsTag, std::string_view(text, end - text));
    }
}

void UIGameplayManager::PickaxeShapeManager_OnLootEffectEnd(LootType lt) {
    uIFlowManager->Hide(POWERUP_BARS[engine::Index(lt)].panel);
}

void UIGameplayManager::UpdateStoneLabel(StoneType st) {
    std::string_view tag;
    switch (st) {
        case StoneType::JSP:
            tag = JSP;
            break;
        case StoneType::QRZ:
            tag = QRZ;
            break;
        case StoneType::LAP:
            tag = LAP;
            break;
        default:
            // A kind without a label on the HUD is passed over.
            return;
    }
    WriteNumber(tag, backpackDSSO->Stones.at(st));
}

void UIGameplayManager::UpdateBackpackBar() {
    // The ends are given in reverse, from Capacity to 0, so that less free space means a fuller
    // bar: a capacity of 20 with 5 free gives 0.75. This has to come before the fill is read back
    // for the colour.
    uIElementController->SetValue(
        BACKPACK, engine::InverseLerp(static_cast<float>(backpackDSSO->Capacity), 0.0f,
                                      static_cast<float>(backpackDSSO->FreeSpace)));
    // The colour follows what the bar shows, whichever image the tag wrote.
    const float f = std::clamp(backpackFill->fillAmount(), 0.0f, 1.0f);
    glm::vec4 color = backpackFill->color();
    // Runs from 1 down to FULL_GREEN in a straight line: a fill of 0.75 gives 1 - 0.8 * 0.75 =
    // 0.4. Red, blue and alpha keep their values.
    color.g = 1.0f + (FULL_GREEN - 1.0f) * f;
    backpackFill->SetColor(color);
    // Free space can be below 0, and then the full text replaces a fraction such as "12/10".
    if (backpackDSSO->FreeSpace <= 0) {
        uIElementController->SetValue(BACKPACK_TEXT, BACKPACK_FULL);
    } else {
        WriteFraction(BACKPACK_TEXT, backpackDSSO->Capacity - backpackDSSO->FreeSpace,
                      backpackDSSO->Capacity);
    }
    UpdateFullPulse();
}

// Runs after every backpack change, so it must bear being called again in the same state. The
// tween is made the first time the backpack is full and kept from then on: paused when space
// appears, played again at the next filling.
void UIGameplayManager::UpdateFullPulse() {
    // At or past full: a save made with more stones than today's tuning holds pulses too.
    if (backpackDSSO->FreeSpace <= 0) {
        if (backpackScaleTweener) {
            // Stones can change while the backpack stays full; the trace records a resume only if
            // the pulse was really paused.
            if (!backpackScaleTweener->IsPlaying()) {
                TracePulse("resume");
            }
            backpackScaleTweener->Play();
            return;
        }
        auto& tweens = world().Service<engine::tween::TweenRunner>();
        backpackScaleTweener =
            tweens.Scale(*backpackToScale, maxBackpackScale, backpackScaleDuration)
                .SetEase(engine::tween::Ease::Linear)
                .SetLoops(-1, engine::tween::LoopType::Yoyo);
        TracePulse("start");
    } else if (backpackScaleTweener && backpackScaleTweener->IsPlaying()) {
        // Paused before the scale is reset, since a running tween would overwrite the normal size
        // on its next step.
        backpackScaleTweener->Pause();
        backpackToScale->SetLocalScale(glm::vec3(normalBackpackScale));
        TracePulse("pause");
    }
}

// Text and fill come from the same pair: 30 of 120 shows "30/120" and a fill of 0.25.
void UIGameplayManager::UpdateExperience(int xp) {
    WriteFraction(XP_BAR_TEXT, xp, _xpReq);
    uIElementController->SetValue(
        XP_BAR, engine::InverseLerp(0.0f, static_cast<float>(_xpReq), static_cast<float>(xp)));
}

void UIGameplayManager::WriteFraction(std::string_view tag, int part, int whole) {
    // Built on the stack: the label copies it into its own buffer.
    char digits[2 * INT_DIGITS + 1];
    // Capped at INT_DIGITS so that the slash and a second number of full length still fit: 11 + 1
    // + 11 characters is the whole buffer.
    char* end = std::to_chars(digits, digits + INT_DIGITS, part).ptr;
    *end++ = '/';
    end = std::to_chars(end, digits + sizeof digits, whole).ptr;
    uIElementController->SetValue(tag, std::string_view(digits, end - digits));
}

void UIGameplayManager::WriteNumber(std::string_view tag, int value) {
    char digits[INT_DIGITS];
    const char* end = std::to_chars(digits, digits + INT_DIGITS, value).ptr;
    // to_chars adds no terminating zero, so the length must travel with the pointer.
    uIElementController->SetValue(tag, std::string_view(digits, end - digits));
}

void UIGameplayManager::TracePulse(std::string_view action) const {
    // Checked first, so that no path or JSON text is built while tracing is off.
    if (!engine::Trace::Enabled()) {
        return;
    }
    engine::JsonText body;
    body.BeginObject().Key("target").String(backpackToScale->gameObject().Path());
    body.Key("action").String(action);
    engine::Trace::Emit("ui.pulse", body.EndObject());
}
