#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/persistence/PreferenceStore.h"
#include "game/progression/UpgradeManager.h"
#include "game/trade/EconomyManager.h"
#include "tests/engine/ui/TraceRecorder.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;
using ::testing::ElementsAre;

// The default world's ladders: the magnet 40, 90, 160; the backpack 50, 120, 220.
constexpr int LADDER_TOP = 3;

int Preset(int coins, int magnetBought, int backpackBought) {
    PreferenceStore::Instance().SetInt("COIN", coins);
    PreferenceStore::Instance().SetInt("MagnetUpLvl", magnetBought);
    PreferenceStore::Instance().SetInt("BackpackUpLvl", backpackBought);
    PreferenceStore::Instance().Save();
    return coins;
}

// The default world started with that saved progress, its shop driven through its buttons.
struct Shop {
    explicit Shop(int coins, int magnetBought = 0, int backpackBought = 0)
        : preset(Preset(coins, magnetBought, backpackBought)) {}

    int preset;
    MainSceneWorld world;
    UpgradeManager& upgrades = world.Get<UpgradeManager>("Game");

    // As the miner's interaction collider does on touching the shop area.
    void Enter() { upgrades.PlayerEntered(); }
    void Press(const std::string& button) {
        world.Get<engine::ui::Button>("Shop UI/Panel/" + button).Click();
    }
    bool Shown() { return world.Object("Shop UI/Panel").activeInHierarchy(); }
    const std::string& Label(const std::string& path) {
        return world.Get<engine::ui::Text>("Shop UI/Panel/" + path).text();
    }
    // Cost and level of each ladder as the panel shows them.
    std::vector<std::string> Labels() {
        return {Label("Magnet/Buy/Price"),   Label("Magnet/Level"),   Label("Magnet/Gives"),
                Label("Backpack/Buy/Price"), Label("Backpack/Level"), Label("Backpack/Gives")};
    }
    int Coins() { return world.Get<EconomyManager>("Game").Coins(); }
};

// The trace lines of the kinds a player notices in the shop: sounds, labels and panels.
std::vector<std::string> Seen(const ui_testing::TraceRecorder& trace) {
    std::vector<std::string> seen;
    for (const std::string& line : trace.lines) {
        for (const char* kind : {"sound ", "panel ", "ui.text "}) {
            if (line.rfind(kind, 0) == 0) {
                seen.push_back(line);
            }
        }
    }
    return seen;
}

struct OpenCase {
    const char* name;
    int magnetBought;
    int backpackBought;
    std::vector<std::string> labels;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class ShopOpening : public ::testing::TestWithParam<OpenCase> {};

// Walking in shows the panel with the price of each ladder's next step, its level counted from 1
// and what the step gives, or MAX at its top; the panel is hidden until then.
TEST_P(ShopOpening, ShowsEachLadderPriceAndLevelOnEntering) {
    const OpenCase& c = GetParam();
    Shop shop(0, c.magnetBought, c.backpackBought);
    EXPECT_FALSE(shop.Shown());
    shop.Enter();
    EXPECT_TRUE(shop.Shown());
    EXPECT_EQ(shop.Labels(), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopOpening,
    ::testing::Values(
        OpenCase{"NewGame", 0, 0, {"40", "Level 1", "bigger magnet", "50", "Level 1", "+10 space"}},
        OpenCase{
            "SomeBought", 2, 1, {"160", "Level 3", "bigger magnet", "120", "Level 2", "+10 space"}},
        OpenCase{"MagnetAtTop",
                 LADDER_TOP,
                 2,
                 {"MAX", "Max Level Reached", "", "220", "Level 3", "+10 space"}},
        OpenCase{"BothAtTop",
                 LADDER_TOP,
                 LADDER_TOP,
                 {"MAX", "Max Level Reached", "", "MAX", "Max Level Reached", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly the price: the click, then the purchase, then the buy sound on a second source, then
// the magnet's labels alone; the balance is 0 and the level saved.
TEST(UpgradeShop, ABuyWithJustEnoughCoinsPaysClicksThenRingsAndRefreshesThatLadderOnly) {
    Shop shop(40);
    shop.Enter();
    ui_testing::TraceRecorder trace;
    shop.Press("Magnet/Buy");
    EXPECT_THAT(Seen(trace), ElementsAre(R"(sound {"type":"UI","action":"play"})",
                                         R"(ui.text {"tag":"Coin","value":"0"})",
                                         R"(sound {"type":"Buy","action":"play"})",
                                         R"(ui.text {"tag":"MagnetGives","value":"bigger magnet"})",
                                         R"(ui.text {"tag":"MagnetCost","value":"90"})",
                                         R"(ui.text {"tag":"MagnetLevel","value":"Level 2"})"));
    // The buy sound took the next free source: the click still plays beside it.
    std::vector<std::string> playing;
    for (const char* source : {"Pool 0", "Pool 1", "Pool 2"}) {
        const auto& s = shop.world.Get<engine::audio::SoundSource>(std::string("Audio/") + source);
        playing.push_back(s.isPlaying() ? s.clip()->name() : "-");
    }
    EXPECT_EQ(playing, (std::vector<std::string>{"ui", "buy", "-"}));
    EXPECT_EQ(shop.Coins(), 0);
    EXPECT_EQ(shop.upgrades.GetLevel(UpgradeType::MagnetRadius), 2);
    EXPECT_EQ(PreferenceStore::Instance().GetInt("MagnetUpLvl", -1), 1);
    EXPECT_EQ(shop.Labels(), (std::vector<std::string>{"90", "Level 2", "bigger magnet", "50",
                                                       "Level 1", "+10 space"}));
    EXPECT_TRUE(shop.Shown()) << "buying leaves the panel open";
}

struct RefusedCase {
    const char* name;
    int coins;
    int magnetBought;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedBuy : public ::testing::TestWithParam<RefusedCase> {};

// A press that cannot buy is the click alone: no coins go, nothing is saved or rewritten.
TEST_P(RefusedBuy, IsOnlyAClick) {
    const RefusedCase& c = GetParam();
    Shop shop(c.coins, c.magnetBought);
    shop.Enter();
    const std::vector<std::string> before = shop.Labels();
    ui_testing::TraceRecorder trace;
    shop.Press("Magnet/Buy");
    shop.Press("Magnet/Buy");
    EXPECT_THAT(Seen(trace), ElementsAre(R"(sound {"type":"UI","action":"play"})",
                                         R"(sound {"type":"UI","action":"play"})"));
    for (const std::string& line : trace.lines) {
        EXPECT_EQ(line.rfind("save ", 0), std::string::npos) << line;
    }
    EXPECT_EQ(shop.Coins(), c.coins);
    EXPECT_EQ(shop.upgrades.GetLastUnlockedsOf(UpgradeType::MagnetRadius), c.magnetBought);
    EXPECT_EQ(shop.Labels(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedBuy,
                         ::testing::Values(RefusedCase{"OneCoinShort", 39, 0},
                                           RefusedCase{"NoCoins", 0, 1},
                                           RefusedCase{"AtTheTop", 10000, LADDER_TOP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeShop, BuyingTheLastStepShowsMaxAtOnceAndFurtherPressesOnlyClick) {
    Shop shop(1000, LADDER_TOP - 1);
    shop.Enter();
    shop.Press("Magnet/Buy");
    EXPECT_EQ(shop.Label("Magnet/Buy/Price"), "MAX");
    EXPECT_EQ(shop.Label("Magnet/Level"), "Max Level Reached");
    EXPECT_EQ(shop.Coins(), 1000 - 160);

    ui_testing::TraceRecorder trace;
    shop.Press("Magnet/Buy");
    EXPECT_THAT(Seen(trace), ElementsAre(R"(sound {"type":"UI","action":"play"})"));
    EXPECT_EQ(shop.Coins(), 1000 - 160);
    // The backpack's ladder is still for sale.
    shop.Press("Backpack/Buy");
    EXPECT_EQ(shop.Labels(), (std::vector<std::string>{"MAX", "Max Level Reached", "", "120",
                                                       "Level 2", "+10 space"}));
}

// Only the close button hides the panel (hidden, then the click); every entering shows it again
// with fresh labels, whether it was closed or still open.
TEST(UpgradeShop, CloseHidesItAndEveryEnteringOpensItAgainWithFreshLabels) {
    Shop shop(500);
    shop.Enter();
    {
        ui_testing::TraceRecorder trace;
        shop.Press("Close");
        EXPECT_THAT(Seen(trace), ElementsAre(R"(panel {"type":"shop","shown":false})",
                                             R"(sound {"type":"UI","action":"play"})"));
    }
    EXPECT_FALSE(shop.Shown());
    shop.world.Frames(3);
    EXPECT_FALSE(shop.Shown());

    shop.Enter();
    EXPECT_TRUE(shop.Shown());
    // Bought elsewhere than through the panel: the open panel keeps its labels until the next
    // entering rewrites them and shows it once more.
    shop.upgrades.UnlockNext(UpgradeType::BackpackSpace);
    EXPECT_EQ(shop.Label("Backpack/Buy/Price"), "50");
    ui_testing::TraceRecorder trace;
    shop.Enter();
    EXPECT_THAT(Seen(trace), ElementsAre(R"(ui.text {"tag":"MagnetGives","value":"bigger magnet"})",
                                         R"(ui.text {"tag":"MagnetCost","value":"40"})",
                                         R"(ui.text {"tag":"MagnetLevel","value":"Level 1"})",
                                         R"(ui.text {"tag":"BackpackGives","value":"+10 space"})",
                                         R"(ui.text {"tag":"BackpackCost","value":"120"})",
                                         R"(ui.text {"tag":"BackpackLevel","value":"Level 2"})",
                                         R"(panel {"type":"shop","shown":true})"));
    EXPECT_TRUE(shop.Shown());
}

// A finger holding the stick when the shop opens: the stick lets go and the miner stops, though
// the finger stays down and moves on.
TEST(UpgradeShop, OpeningReleasesTheJoystick) {
    PreferenceStore::Instance().SetBool("Joystick", true);
    Shop shop(0);
    auto frame = [&](const std::function<void(engine::Input&)>& happen) {
        shop.world.input().BeginFrame();
        happen(shop.world.input());
        shop.world.Frames(1);
    };
    const glm::vec2 down{540, 1400};
    frame([&](engine::Input& in) { in.PressPointer(down); });
    frame([&](engine::Input& in) { in.MovePointer(down + glm::vec2(90, 0)); });
    auto& joystick = shop.world.Get<engine::ui::Joystick>("Joystick");
    ASSERT_FLOAT_EQ(joystick.Horizontal(), 1.0f);

    shop.Enter();
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    EXPECT_EQ(joystick.Vertical(), 0.0f);
    frame([&](engine::Input& in) { in.MovePointer(down + glm::vec2(0, -90)); });
    shop.world.Seconds(0.2);
    const glm::vec3 stopped = shop.world.Object("Miner").transform().position();
    shop.world.Seconds(0.3);
    EXPECT_EQ(joystick.Vertical(), 0.0f);
    EXPECT_NEAR(glm::distance(shop.world.Object("Miner").transform().position(), stopped), 0.0f,
                1e-4f);
}

}  // namespace
