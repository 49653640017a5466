#include "game/audio/HapticsManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/markers/UpgradeTypeComponent.h"
#include "game/mining/MineManager.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExchangeManager.h"
#include "game/trade/ExpandManager.h"
#include "game/ui/UIUpgradeManager.h"
#include "tests/game/audio/SettingsDevice.h"

namespace {

using audio_testing::VIBRATION_SWITCH;

// The shipped scene's pulses, in milliseconds.
constexpr int HIT = 15;
constexpr int SALE = 25;
constexpr int PURCHASE = 35;
constexpr int GATE = 60;

class Vibration : public audio_testing::SettingsDevice {
protected:
    void Hit() {
        game->Get<MineManager>("Rocks/Rock JSP 1")
            .OnAxeEnter(*game->Object("Miner/Body/Hand/Swing/Pickaxe/Head")
                             .GetComponent<engine::Collider>());
    }
    void Sell(int stones) {
        for (int i = 0; i < stones; ++i) {
            game->Get<BackpackManager>("Game").AddNewStoneLoot(
                Pool::Instance().Get(PoolObjectTag::StoneLoot_QRZ));
        }
        game->Get<ExchangeManager>("Exchange").EnteredExchange();
        game->Seconds(0.2 * stones + 0.5);
        game->Get<ExchangeManager>("Exchange").ExitedExchange();
    }
    void Buy() {
        game->Get<UIUpgradeManager>("Shop UI").ClickOnUpgradeButton(
            &game->Get<UpgradeTypeComponent>("Shop UI/Panel/Magnet/Buy"));
    }
    void OpenGate() { game->Get<ExpandManager>("Gate 0-1").OnRemainingCostIsZero(); }
    engine::ui::RectTransform& Rect(const char* path) {
        return game->Get<engine::ui::RectTransform>(path);
    }
};

// The vibration switch's row is on the panel only where the device can vibrate; without it the
// rows close up round the middle and the card loses one row (130 units), so no gap is left.
TEST_F(Vibration, TheSwitchIsOnThePanelOnlyWhereTheDeviceCanVibrate) {
    struct Case {
        bool canVibrate;
        float card, sound, joystick, close;
    };
    for (const Case& c : {Case{true, 860, 220, -40, -330}, Case{false, 730, 155, -105, -265}}) {
        SCOPED_TRACE(c.canVibrate ? "can vibrate" : "cannot vibrate");
        Start(c.canVibrate);
        EXPECT_EQ(game->Object("HUD/Settings Panel/Vibration").activeSelf(), c.canVibrate);
        EXPECT_FLOAT_EQ(Rect("HUD/Settings Panel/Card").sizeDelta.y, c.card);
        EXPECT_FLOAT_EQ(Rect("HUD/Settings Panel/Sound").anchoredPosition.y, c.sound);
        EXPECT_FLOAT_EQ(Rect("HUD/Settings Panel/Joystick").anchoredPosition.y, c.joystick);
        EXPECT_FLOAT_EQ(Rect("HUD/Settings Panel/Close").anchoredPosition.y, c.close);
    }
}

// One pulse for each moment: a strike on a rock, a sale (one for the visit, however many stones
// it sells), a purchase (not a press that cannot buy) and a gate opening.
TEST_F(Vibration, PulsesOnAHitASaleAPurchaseAndAGate) {
    Start(true);
    Hit();
    EXPECT_EQ(pulses, std::vector<int>{HIT});
    Sell(3);
    EXPECT_EQ(pulses, (std::vector<int>{HIT, SALE}));
    Buy();
    EXPECT_EQ(pulses, (std::vector<int>{HIT, SALE})) << "12 coins for a magnet of 40: a click";
    game->Get<EconomyManager>("Game").IncreaseCoins(1000);
    Buy();
    OpenGate();
    EXPECT_EQ(pulses, (std::vector<int>{HIT, SALE, PURCHASE, GATE}));
}

// Off, nothing pulses, and the next start keeps it off; a device that cannot vibrate is never
// asked, whatever the saved switch says.
TEST_F(Vibration, TheSwitchTurnsThePulsesOffAndIsKept) {
    Start(true);
    Press(VIBRATION_SWITCH);
    settings().ClickOnClose();
    Hit();
    OpenGate();
    Start(true);
    EXPECT_EQ(Picture(VIBRATION_SWITCH), "switchOff");
    Hit();
    EXPECT_TRUE(pulses.empty()) << ::testing::PrintToString(pulses);

    Press(VIBRATION_SWITCH);
    settings().ClickOnClose();
    Start(false);
    Hit();
    EXPECT_TRUE(pulses.empty()) << ::testing::PrintToString(pulses);
}

}  // namespace
