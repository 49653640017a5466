/*
 * Turns the backpack's stones into coins with a routine that sells one stone, waits and repeats
 * until the three listed kinds are used up or the miner leaves. Entry and exit share a count of
 * areas that decides when the routine starts and stops.
 */
#include "game/trade/ExchangeManager.h"

#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/backpack/BackpackManager.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/frame/tuning/CommonSettingsSO.h"
#include "game/frame/tuning/StoneDSSO.h"
#include "game/frame/tuning/StoneDSSOsHolderSO.h"
#include "game/persistence/SavedValueBounds.h"
#include "game/trade/EconomyManager.h"

void ExchangeManager::Describe(engine::scene::FieldsOf<ExchangeManager>& f) {
    using E = ExchangeManager;
    f.Receive("backpackDSSO", &E::backpackDSSO)
        .Receive("backpackManager", &E::backpackManager)
        .Receive("economyManager", &E::economyManager)
        .Receive("stoneDSSOsHolderSO", &E::stoneDSSOsHolderSO)
        .Receive("commonSettingsSO", &E::commonSettingsSO)
        .Receive("audioManager", &E::audioManager)
        .Receive("hapticsManager", &E::hapticsManager);
}

void ExchangeManager::Awake() {
    eachCoinAddDelay_secs = commonSettingsSO->InteractionTickDelay_Seconds();
}

void ExchangeManager::EnteredExchange() {
    // A second area entered (or an exit lost) never starts a second sale beside the first.
    if (++areasInside_ > 1) {
        return;
    }
    exchangeRoutine_ = StartRoutine(ExchangeRoutine());
    started_ = true;
}

void ExchangeManager::ExitedExchange() {
    // With two areas entered, the first exit takes the count from 2 to 1 and the sale goes on; the
    // second takes it to 0 and ends it.
    if (areasInside_ > 0 && --areasInside_ > 0) {
        return;
    }
    // A routine stopped midway does not reach its own StopAudio, so the sound is ended here.
    audioManager->StopAudio(AudioType::Exchange);
    if (started_) {
        economyManager->Save();
        StopRoutine(exchangeRoutine_);
    }
}

engine::Routine ExchangeManager::ExchangeRoutine() {
    audioManager->PlayAudio(AudioType::Exchange);
    // One pulse for a sale, on its first stone, not one for every stone counted.
    bool felt = false;
    for (StoneType type : {StoneType::JSP, StoneType::QRZ, StoneType::LAP}) {
        // The StoneType value is the index, so the list must keep the enum's order.
        const int price = stoneDSSOsHolderSO->StoneDSSOs()[static_cast<std::size_t>(type)]->Value;
        while (backpackDSSO->Stones[type] > 0) {
            // The stone's own save writes the balance it brings too.
            economyManager->StageCoins(SavedValueBounds::Add(economyManager->Coins(), price));
            backpackManager->RemoveStone(type, 1);
            // With 100 coins and a stone worth 5, 105 is staged before the removal, and only here
            // does the live balance follow to 105.
            economyManager->IncreaseCoins(price);
            if (!felt) {
                hapticsManager->Pulse(HapticType::Sale);
                felt = true;
            }
            // The routine pauses only here, with stone and coins both moved, so stopping it at
            // this wait cannot split a sale.
            co_await engine::WaitSeconds{eachCoinAddDelay_secs};
        }
    }
    economyManager->SaveCoins();
    audioManager->StopAudio(AudioType::Exchange);
}
