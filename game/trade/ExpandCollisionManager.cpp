/*
 * Moves coins from the shared balance into a gate's price with a routine that repeats a step and a
 * pause until either amount reaches 0. Each step picks its unit, lowers the price, stages price
 * and balance, then lowers the live balance and shortens the pause. The pace is state kept between
 * steps, so both ways a payment ends, by running out or by the miner leaving, reset it for the
 * next one.
 */
#include "game/trade/ExpandCollisionManager.h"

#include "engine/scene/DataCheck.h"
#include "engine/scene/Fields.h"
#include "game/audio/AudioManager.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/frame/tuning/CommonSettingsSO.h"
#include "game/persistence/SavedValueBounds.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExpandManager.h"

void ExpandCollisionManager::Describe(engine::scene::FieldsOf<ExpandCollisionManager>& f) {
    using E = ExpandCollisionManager;
    f.Field("tickDelayReduction", &E::tickDelayReduction)
        .Field("minTickDelay", &E::minTickDelay)
        .Field("maxReductionUnit", &E::maxReductionUnit)
        .Receive("expandManager", &E::expandManager)
        .Receive("economyManager", &E::economyManager)
        .Receive("economyDSSO", &E::economyDSSO)
        .Receive("commonSettingsSO", &E::commonSettingsSO)
        .Receive("audioManager", &E::audioManager);
}

void ExpandCollisionManager::CheckSceneData(engine::scene::DataCheck& check) const {
    // A unit above the threshold could take the balance or the price below zero.
    if (maxReductionUnit < 1 || maxReductionUnit > FAST_PAYMENT_THRESHOLD) {
        check.Error("maxReductionUnit", "expected from 1 to 30 coins a step");
    }
    // A reduction of 0 is accepted: the pause then stays at its starting length.
    if (tickDelayReduction < 0.0f) {
        check.Error("tickDelayReduction", "expected a reduction of 0 s or more");
    }
}

void ExpandCollisionManager::Awake() {
    tickDelay = commonSettingsSO->InteractionTickDelay_Seconds();
}

void ExpandCollisionManager::PlayerEntered() {
    // A second area entered (or an exit lost) never starts a second payment beside the first.
    if (++areasInside_ > 1) {
        return;
    }
    paymentRoutine_ = StartRoutine(CoinToReduceCostRoutine());
    started_ = true;
}

void ExpandCollisionManager::PlayerExited() {
    if (areasInside_ > 0 && --areasInside_ > 0) {
        return;
    }
    audioManager->StopAudio(AudioType::Exchange);
    if (started_) {
        // The payment is stopped before the saves and the reset, so the pace goes back to its
        // start with no payment running.
        StopRoutine(paymentRoutine_);
        economyManager->Save();
        expandManager->Save();
        ResetPace();
    }
}

engine::Routine ExpandCollisionManager::CoinToReduceCostRoutine() {
    audioManager->PlayAudio(AudioType::Exchange);
    while (!expandManager->IsRemainingCostZero() && economyDSSO->Coins() != 0) {
        SetReductionUnit();
        expandManager->ReduceRemainingCost(reductionUnit);
        // Both staged before the coin events, whose handlers may write the file.
        expandManager->StageRemainingCost();
        // The balance is worked out ahead because the live one changes only in the next call. With
        // 50 coins, a price of 40 and a unit of 2, 38 and 48 are staged as a pair.
        economyManager->StageCoins(SavedValueBounds::Subtract(economyDSSO->Coins(), reductionUnit));
        economyManager->ReduceCoinsWithoutSave(reductionUnit);
        ReduceTickDelayGradually();
        co_await engine::WaitSeconds{tickDelay};
    }
    audioManager->StopAudio(AudioType::Exchange);
    economyManager->SaveCoins();
    expandManager->Save();
    ResetPace();
    // The loop also ends when the coins run out; then the gate stays closed with the rest still to
    // pay. When the price is 0, it is already saved before the gate's handlers run.
    if (expandManager->IsRemainingCostZero()) {
        expandManager->OnRemainingCostIsZero();
    }
}

bool ExpandCollisionManager::BothAtLeastThreshold() const {
    return expandManager->GetRemainingCost() >= FAST_PAYMENT_THRESHOLD &&
           economyDSSO->Coins() >= FAST_PAYMENT_THRESHOLD;
}

// When both amounts reach the threshold but the pause is not yet short enough, the unit keeps its
// value, which is still 1 from the last reset.
void ExpandCollisionManager::SetReductionUnit() {
    if (!BothAtLeastThreshold()) {
        reductionUnit = 1;
    } else if (tickDelay < minTickDelay) {
        reductionUnit = maxReductionUnit;
    }
}

// With the default figures and a starting pause of 0.004 s, three steps bring it to 0.001 s, below
// 0.0015, so the fourth pays 2 coins. The pause then shrinks no further.
void ExpandCollisionManager::ReduceTickDelayGradually() {
    if (tickDelay >= minTickDelay && BothAtLeastThreshold()) {
        tickDelay -= tickDelayReduction;
    }
}

void ExpandCollisionManager::ResetPace() {
    tickDelay = commonSettingsSO->InteractionTickDelay_Seconds();
    reductionUnit = 1;
}
