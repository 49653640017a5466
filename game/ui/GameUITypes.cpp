/*
 * Makes the HUD, panel and guidance components known to the scene registry, each under a string
 * spelled like its class. The three whose buttons call methods pass what the registry returns
 * through ButtonHandlers, which ties a name to each click method; the others need no more than
 * their entry.
 */
#include "game/ui/GameUITypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/frame/markers/UpgradeTypeComponent.h"
#include "game/ui/CameraFraming.h"
#include "game/ui/FirstMoveHint.h"
#include "game/ui/FirstPlayGuide.h"
#include "game/ui/FlyingIcons.h"
#include "game/ui/FramedPlace.h"
#include "game/ui/GoalMeter.h"
#include "game/ui/NextGoalArrow.h"
#include "game/ui/PanelKeys.h"
#include "game/ui/PanelPop.h"
#include "game/ui/ShopStateReporter.h"
#include "game/ui/UIGameplayManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingsManager.h"
#include "game/ui/UIUpgradeManager.h"
#include "game/ui/WinFigures.h"
#include "game/ui/WorldPin.h"

void RegisterGameUITypes(engine::scene::Registry& r) {
    // The method is a template argument, so a renamed one stops the build here, but the quoted
    // name is plain text: whatever looks a handler up by the old string would no longer find it.
    engine::ui::ButtonHandlers(r.Component<UIGameplayManager>("UIGameplayManager"))
        .Add<&UIGameplayManager::ClickOnSettingsBtn>("ClickOnSettingsBtn")
        .Add<&UIGameplayManager::ClickOnWinClose>("ClickOnWinClose");
    r.Component<UIManager>("UIManager");
    engine::ui::ButtonHandlers(r.Component<UISettingsManager>("UISettingsManager"))
        .Add<&UISettingsManager::ClickOnSettingsToggle>("ClickOnSettingsToggle")
        .Add<&UISettingsManager::ClickOnClose>("ClickOnClose");
    engine::ui::ButtonHandlers(r.Component<UIUpgradeManager>("UIUpgradeManager"))
        .Add<&UIUpgradeManager::ClickOnUpgradeButton>("ClickOnUpgradeButton")
        .Add<&UIUpgradeManager::ClickOnCloseButton>("ClickOnCloseButton");
    r.Component<ShopStateReporter>("ShopStateReporter");
    r.Component<FirstMoveHint>("FirstMoveHint");
    r.Component<FirstPlayGuide>("FirstPlayGuide");
    r.Component<NextGoalArrow>("NextGoalArrow");
    r.Component<CameraFraming>("CameraFraming");
    // FramedPlace adds no fields or methods, yet it needs an entry like the rest to be known by
    // name.
    r.Component<FramedPlace>("FramedPlace");
    r.Component<GoalMeter>("GoalMeter");
    r.Component<PanelKeys>("PanelKeys");
    r.Component<PanelPop>("PanelPop");
    r.Component<FlyingIcons>("FlyingIcons");
    r.Component<WorldPin>("WorldPin");
    r.Component<WinFigures>("WinFigures");
}
