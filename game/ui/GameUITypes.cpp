#include "game/ui/GameUITypes.h"

#include "engine/scene/Registry.h"
#include "engine/ui/ButtonHandlers.h"
#include "game/frame/markers/SettingsToggleTypeComponent.h"
#include "game/ui/UIGameplayManager.h"
#include "game/ui/UISettingsManager.h"

void RegisterGameUITypes(engine::scene::Registry& r) {
    engine::ui::ButtonHandlers(r.Component<UIGameplayManager>("UIGameplayManager"))
        .Add<&UIGameplayManager::ClickOnSettingsBtn>("ClickOnSettingsBtn")
        .Add<&UIGameplayManager::ClickOnWinClose>("ClickOnWinClose");
    engine::ui::ButtonHandlers(r.Component<UISettingsManager>("UISettingsManager"))
        .Add<&UISettingsManager::ClickOnSettingsToggle>("ClickOnSettingsToggle")
        .Add<&UISettingsManager::ClickOnClose>("ClickOnClose");
}
