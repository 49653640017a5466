#include "game/powerups/UILootManager.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/frame/markers/LootTypeComponent.h"
#include "game/powerups/IAdManager.h"
#include "game/powerups/LootManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/flow/config/ShownPanels.h"
#include "game/ui/flow/controller/UIFlowController.h"

namespace {

constexpr UIType OfferPanel(LootType lt) {
    return lt == LootType::longAxe ? UIType::longAxeLoot : UIType::goldAxeLoot;
}

}  // namespace

void UILootManager::Describe(engine::scene::FieldsOf<UILootManager>& f) {
    using U = UILootManager;
    f.Receive("lootManager", &U::lootManager)
        .Receive("uIFlowController", &U::uIFlowController)
        .Receive("adManager", &U::adManager)
        .Receive("uIManager", &U::uIManager)
        .Receive("audioManager", &U::audioManager);
}

void UILootManager::CheckSceneData(engine::scene::DataCheck& check) const {
    constexpr UIType PANELS[] = {OfferPanel(LootType::longAxe), OfferPanel(LootType::goldAxe)};
    Tessel::uiFlowController::config::CheckShownPanels(check, *this, PANELS);
}

void UILootManager::OnEnable() {
    lootManager->OnEnteredLoot.Add<&UILootManager::LootManager_OnEnteredLoot>(this);
    adManager->OnLootAdFinish.Add<&UILootManager::AdManager_OnLootAdFinish>(this);
}

void UILootManager::OnDisable() {
    lootManager->OnEnteredLoot.Remove<&UILootManager::LootManager_OnEnteredLoot>(this);
    adManager->OnLootAdFinish.Remove<&UILootManager::AdManager_OnLootAdFinish>(this);
}

void UILootManager::LootManager_OnEnteredLoot(LootType lt) {
    uIFlowController->Show(OfferPanel(lt));
    audioManager->PlayAudio(AudioType::Loot);
    uIManager->OnSomeMenuOpen();
}

void UILootManager::ClickOnWatchAD(LootTypeComponent* lootTypeComponent) {
    audioManager->PlayAudio(AudioType::UI);
    adManager->ShowLootAd(lootTypeComponent->LootType());
}

void UILootManager::ClickOnClose(LootTypeComponent* lootTypeComponent) {
    const LootType lt = lootTypeComponent->LootType();
    uIFlowController->Hide(OfferPanel(lt));
    audioManager->PlayAudio(AudioType::UI);
    OnLootUIRejected.Raise(lt);
}

void UILootManager::AdManager_OnLootAdFinish(LootType lt) {
    // OnLootUIRejected is not raised on this path, since it would start the pickup's cooldown
    // while the power-up is still running.
    uIFlowController->Hide(OfferPanel(lt));
}
