#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

namespace engine::scene {
class DataCheck;
}  // namespace engine::scene

// Reports the game to the analytics service: the coins earned and spent, summed and sent once
// every interval of game time (nothing while the game stands still), and each level the player
// reaches. The sums live only in memory and start again from 0 after every send.
class EconomyManager;

class AnalyticsManager : public engine::Component {
public:
    static constexpr std::string_view COINS_CURRENCY = "Coin";
    static constexpr std::string_view COINS_ITEM_TYPE = "NormalPlay";
    static constexpr std::string_view COINS_ITEM_ID = "CoinNormalPlay";

    // Called by the player level right after it raises the level, with the new level.
    void NewPlayerLevel(int newLevel);

    // Handlers of the coin manager's events: coins earned, coins spent.
    void EconomyManager_OnCoinSource(int value);
    void EconomyManager_OnCoinSink(int value);

    static void Describe(engine::scene::FieldsOf<AnalyticsManager>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine SendCoinEventsEveryInterval();
    void SendCoinEvents();

    std::int32_t eventSendFrequency_Seconds = 60;  // seconds of game time between coin reports
    EconomyManager* economyManager = nullptr;      // received
    std::int32_t coinsSourced = 0;
    std::int32_t coinsSinked = 0;
};
