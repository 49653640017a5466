/*
 * Runs the upgrade shop's panel for two upgrades, the magnet radius and the backpack space. The
 * upgrade manager's event brings the player in: both sets of labels are rewritten, then the panel
 * shows and the joystick is released. A press on an upgrade button buys the next level if it can
 * and rewrites that upgrade's labels. RefreshLabels keeps no numbers of its own and asks the
 * upgrade manager each time.
 */
#include "game/ui/UIUpgradeManager.h"

#include <charconv>

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/frame/markers/UpgradeTypeComponent.h"
#include "game/frame/tuning/BackpackSettingsSO.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/elements/config/WrittenTags.h"
#include "game/ui/elements/controller/UIElementController.h"
#include "game/ui/flow/config/ShownPanels.h"
#include "game/ui/flow/controller/UIFlowController.h"

namespace {

// Its length sizes the text buffer in RefreshLabels and marks where the level's digits begin.
constexpr std::string_view LEVEL_PREFIX = "Level ";
// The longest int in decimal: "-2147483648".
constexpr int INT_DIGITS = 11;

}  // namespace

void UIUpgradeManager::Describe(engine::scene::FieldsOf<UIUpgradeManager>& f) {
    using U = UIUpgradeManager;
    f.Receive("upgradeManager", &U::upgradeManager)
        .Receive("uIFlowController", &U::uIFlowController)
        .Receive("uIElementController", &U::uIElementController)
        .Receive("uIManager", &U::uIManager)
        .Receive("audioManager", &U::audioManager)
        .Receive("hapticsManager", &U::hapticsManager)
        .Receive("backpackSettingsSO", &U::backpackSettingsSO)
        .Field("magnetGives", &U::magnetGives);
}

// These lists mirror the tags RefreshLabels writes and the panel shown and hidden here, so a new
// tag or panel belongs in them as well.
void UIUpgradeManager::CheckSceneData(engine::scene::DataCheck& check) const {
    constexpr std::string_view TEXTS[] = {MAGNET_COST,   MAGNET_LEVEL,   MAGNET_GIVES,
                                          BACKPACK_COST, BACKPACK_LEVEL, BACKPACK_GIVES};
    Tessel::uielementcontroller::config::CheckWrittenTags(check, *this, TEXTS, {});
    constexpr UIType PANELS[] = {UIType::shop};
    Tessel::uiFlowController::config::CheckShownPanels(check, *this, PANELS);
}

void UIUpgradeManager::OnEnable() {
    upgradeManager->OnPlayerEnteredUpgradeShop
        .Add<&UIUpgradeManager::UpgradeManager_OnPlayerEnteredUpgradeShop>(this);
}

// Undoes the subscription made in OnEnable, so the shop does not open through this component while
// it is disabled.
void UIUpgradeManager::OnDisable() {
    upgradeManager->OnPlayerEnteredUpgradeShop
        .Remove<&UIUpgradeManager::UpgradeManager_OnPlayerEnteredUpgradeShop>(this);
}

void UIUpgradeManager::UpgradeManager_OnPlayerEnteredUpgradeShop() {
    // The labels are written before the panel shows, so it opens with current costs and levels.
    for (UpgradeType upgradeType : {UpgradeType::MagnetRadius, UpgradeType::BackpackSpace}) {
        RefreshLabels(upgradeType);
    }
    OpenShop();
}

void UIUpgradeManager::OpenShop() {
    uIFlowController->Show(UIType::shop);
    uIManager->OnSomeMenuOpen();
}

void UIUpgradeManager::ClickOnUpgradeButton(UpgradeTypeComponent* upgradeTypeComponent) {
    audioManager->PlayAudio(AudioType::UI);
    ut = upgradeTypeComponent->UpgradeType;
    // A press that cannot buy (the top of the ladder, too few coins) is only the click.
    if (upgradeManager->CanUnlockNext(ut)) {
        // The purchase comes before the refresh, so that the labels read the new level and its
        // next cost.
        upgradeManager->UnlockNext(ut);
        audioManager->PlayAudio(AudioType::Buy);
        hapticsManager->Pulse(HapticType::Purchase);
        RefreshLabels(ut);
    }
}

void UIUpgradeManager::ClickOnCloseButton() {
    uIFlowController->Hide(UIType::shop);
    audioManager->PlayAudio(AudioType::UI);
}

void UIUpgradeManager::RefreshLabels(UpgradeType upgradeType) {
    if (upgradeType == UpgradeType::MagnetRadius) {
        costName = MAGNET_COST;
        levelName = MAGNET_LEVEL;
    } else {
        costName = BACKPACK_COST;
        levelName = BACKPACK_LEVEL;
    }
    const bool magnet = upgradeType == UpgradeType::MagnetRadius;
    const std::string_view givesName = magnet ? MAGNET_GIVES : BACKPACK_GIVES;
    // At the top level the fixed texts replace the numbers, the gives label is emptied, and the
    // return skips the cost and level queries.
    if (upgradeManager->IsUpgradeMax(upgradeType)) {
        uIElementController->SetValue(costName, "MAX");
        uIElementController->SetValue(levelName, "Max Level Reached");
        uIElementController->SetValue(givesName, "");
        return;
    }
    if (magnet) {
        uIElementController->SetValue(givesName, magnetGives);
    } else {
        // "+10 space", built on the stack.
        char gives[INT_DIGITS + 8] = "+";
        // The digits start after the plus sign. At most 1 + 11 + 6 characters are written, which
        // fits the buffer of 19. No terminator is added, so the view's length comes from the end
        // pointer.
        char* at = std::to_chars(gives + 1, gives + 1 + INT_DIGITS,
                                 backpackSettingsSO->EachUpgradeEffect())
                       .ptr;
        constexpr std::string_view SPACE = " space";
        // The copy returns the number of characters written, 6, which moves the end past the
        // suffix: an effect of 10 gives 9 characters.
        at = SPACE.copy(at, SPACE.size()) + at;
        uIElementController->SetValue(givesName, std::string_view(gives, at - gives));
    }
    // One buffer serves both labels in turn: the cost is written from its start, then the prefix
    // and level overwrite it. Its 17 characters hold the prefix and the longest int.
    char text[LEVEL_PREFIX.size() + INT_DIGITS];
    const char* end =
        std::to_chars(text, text + INT_DIGITS, upgradeManager->GetCost(upgradeType)).ptr;
    uIElementController->SetValue(costName, std::string_view(text, end - text));
    LEVEL_PREFIX.copy(text, LEVEL_PREFIX.size());
    // Level 3 puts its digit at index 6, after the prefix, and the view spans 7 characters.
    end = std::to_chars(text + LEVEL_PREFIX.size(), text + sizeof text,
                        upgradeManager->GetLevel(upgradeType))
              .ptr;
    uIElementController->SetValue(levelName, std::string_view(text, end - text));
}
