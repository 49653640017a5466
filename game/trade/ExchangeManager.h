#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldsFwd.h"

class AudioManager;
class HapticsManager;
class BackpackDSSO;
class BackpackManager;
class CommonSettingsSO;
class EconomyManager;
class StoneDSSOsHolderSO;

// The exchange point: while the miner stands in it, the backpack's stones are sold one by one,
// kind by kind in StoneType order, each for its kind's value, a pause apart, with the counting
// sound running. One sale runs while the miner is inside at least one of the point's areas: it
// starts at the first entry and stops at the last exit. Each stone's save carries the coins it
// brought, so the file never holds stones gone without their coins.
class ExchangeManager : public engine::Component {
public:
    void EnteredExchange();
    void ExitedExchange();

    static void Describe(engine::scene::FieldsOf<ExchangeManager>& f);

protected:
    void Awake() override;

private:
    engine::Routine ExchangeRoutine();

    BackpackDSSO* backpackDSSO = nullptr;              // received
    BackpackManager* backpackManager = nullptr;        // received
    EconomyManager* economyManager = nullptr;          // received
    StoneDSSOsHolderSO* stoneDSSOsHolderSO = nullptr;  // received
    CommonSettingsSO* commonSettingsSO = nullptr;      // received
    AudioManager* audioManager = nullptr;              // received
    HapticsManager* hapticsManager = nullptr;          // received

    float eachCoinAddDelay_secs = 0.0f;
    engine::RoutineHandle exchangeRoutine_;
    bool started_ = false;
    int areasInside_ = 0;
};
