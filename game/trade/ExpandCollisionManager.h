#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldsFwd.h"

class AudioManager;
class CommonSettingsSO;
class EconomyDSSO;
class EconomyManager;
class ExpandManager;

// A gate's payment: while the miner stands in the gate's area, coins go from the balance into the
// gate a unit a step, a pause apart, with the counting sound running. While both the balance and
// the price left are at least 30 the pause shrinks step by step; once it is below minTickDelay
// each step pays maxReductionUnit coins. One payment runs while the miner is inside at least one
// of the gate's areas: it starts at the first entry and stops at the last exit. Every step puts
// the balance and the price left into the saved progress together, so any write made meanwhile
// holds a consistent pair; the file itself is written when the payment ends or the miner leaves.
class ExpandCollisionManager : public engine::Component {
public:
    // Below this many coins in the balance or in the price left, steps pay 1 at an unchanging pace.
    static constexpr int FAST_PAYMENT_THRESHOLD = 30;

    void PlayerEntered();
    void PlayerExited();

    static void Describe(engine::scene::FieldsOf<ExpandCollisionManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Awake() override;

private:
    engine::Routine CoinToReduceCostRoutine();
    void SetReductionUnit();
    void ReduceTickDelayGradually();
    void ResetPace();
    bool BothAtLeastThreshold() const;

    float tickDelayReduction = 0.001f;  // seconds taken off the pause between payments each payment
    float minTickDelay = 0.0015f;       // seconds: below it a payment moves maxReductionUnit
    int maxReductionUnit = 2;           // coins a payment at the fastest pace
    ExpandManager* expandManager = nullptr;        // received
    EconomyManager* economyManager = nullptr;      // received
    EconomyDSSO* economyDSSO = nullptr;            // received
    CommonSettingsSO* commonSettingsSO = nullptr;  // received
    AudioManager* audioManager = nullptr;          // received

    engine::RoutineHandle paymentRoutine_;
    bool started_ = false;
    int areasInside_ = 0;
    int reductionUnit = 1;
    float tickDelay = 0.0f;
};
