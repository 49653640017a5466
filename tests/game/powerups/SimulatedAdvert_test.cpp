#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Joystick.h"
#include "game/mining/MineManager.h"
#include "tests/game/powerups/PowerupWorld.h"

namespace {

using powerup_testing::AD_PANEL;
using powerup_testing::OfferButton;
using powerup_testing::PowerupWorld;
using ::testing::ElementsAreArray;

struct AdvertLength {
    const char* name;
    float adTime;                        // AdTimes[1]
    std::vector<std::string> countdown;  // the labels written, in order
    double secondsToFinish;              // real seconds from the press to the end
};
void PrintTo(const AdvertLength& c, std::ostream* os) {
    *os << c.name;
}

class Advert : public ::testing::TestWithParam<AdvertLength> {};

// Watching: the click, the advert's start with its whole seconds, the label, the panel, the world
// frozen; the label counts down on real time; at 0 the world resumes before the panel hides and
// before OnLootAdFinish, whose listener closes the offer.
TEST_P(Advert, CountsWholeSecondsOnRealTimeWithTheWorldFrozenThenResumesAndFinishes) {
    const AdvertLength& c = GetParam();
    PowerupWorld game(c.adTime);
    game.Touch(LootType::longAxe);
    const std::size_t pressed = game.trace.lines.size();
    game.Press(OfferButton(LootType::longAxe, "Watch"));

    EXPECT_EQ(game.Countdown(), c.countdown.front()) << "the whole seconds, at once";
    EXPECT_TRUE(game.Shown(AD_PANEL));
    EXPECT_TRUE(game.Shown(powerup_testing::LONG_OFFER)) << "the offer stays under the advert";
    EXPECT_EQ(game.TimeScale(), 0.0f);
    if (c.secondsToFinish > 0.0) {
        game.world.Seconds(c.secondsToFinish - 0.05);
        EXPECT_TRUE(game.ad.IsPlaying());
        EXPECT_EQ(game.TimeScale(), 0.0f);
        EXPECT_EQ(game.Countdown(), "1");
    }
    game.world.Seconds(0.1);
    EXPECT_FALSE(game.ad.IsPlaying());
    EXPECT_EQ(game.TimeScale(), 1.0f);
    EXPECT_FALSE(game.Shown(AD_PANEL));
    EXPECT_FALSE(game.Shown(powerup_testing::LONG_OFFER));
    EXPECT_EQ(game.Countdown(), "0");

    std::vector<std::string> countdown;
    for (const auto& line : game.Lines(R"("tag":"AdTime")", pressed)) {
        countdown.push_back(line.substr(line.find("\"value\":\"") + 9, 1));
    }
    EXPECT_THAT(countdown, ElementsAreArray(c.countdown));

    std::vector<std::string> told;
    for (std::size_t i = pressed; i < game.trace.lines.size(); ++i) {
        const std::string& line = game.trace.lines[i];
        if (line.rfind("ui.text", 0) != 0 && line.rfind("ui.click", 0) != 0) {
            told.push_back(line);
        }
    }
    const std::string seconds = std::to_string(c.countdown.size() - 1);
    const std::vector<std::string> expected = {
        R"(sound {"type":"UI","action":"play"})",
        R"(advert {"action":"start","powerUp":"longAxe","seconds":)" + seconds + "}",
        R"(panel {"type":"ad","shown":true})",
        R"(event {"source":"UIFlowController","event":"OnShowFinish","args":["ad"]})",
        R"(time {"scale":0})", R"(advert {"action":"end","powerUp":"longAxe"})",
        R"(time {"scale":1})", R"(panel {"type":"ad","shown":false})",
        R"(event {"source":"UIFlowController","event":"OnHideFinish","args":["ad"]})",
        R"(event {"source":"IAdManager","event":"OnLootAdFinish","args":["longAxe"]})",
        // The power-up starts, its bar shown full, then the offer closes.
        R"(event {"source":"PickaxeShapeManager","event":"OnTypeChanged","args":["longT"]})",
        R"(event {"source":"PickaxeShapeManager","event":"OnTimerStart","args":["longAxe"]})",
        R"(panel {"type":"longPickaxeBarGO","shown":true})",
        R"(panel {"type":"longAxeLoot","shown":false})",
        R"(event {"source":"UIFlowController","event":"OnHideFinish","args":["longAxeLoot"]})"};
    EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Advert,
    ::testing::Values(AdvertLength{"FiveSeconds", 5.0f, {"5", "4", "3", "2", "1", "0"}, 5.0},
                      AdvertLength{"CutTowardsZero", 4.9f, {"4", "3", "2", "1", "0"}, 4.0},
                      AdvertLength{"BelowOneSecond", 0.6f, {"0"}, 0.0},
                      AdvertLength{"NegativeCountsAsZero", -3.0f, {"0"}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// While the advert plays nothing that runs on game time moves: an emptied rock does not come
// back, its stones hang where they left it, the miner stands still under a deflected stick. All of
// it goes on once the advert is over.
TEST(Advert, FreezesTheWorldUntilItEnds) {
    constexpr const char* ROCK = "Rocks/Rock JSP 1";
    PowerupWorld game(5.0f, [](nlohmann::json& scene) {
        scene["records"]["rockJSP"]["MaxHP"] = 1;
        scene["records"]["rockJSP"]["RegenerationCooldown_seconds"] = 1;
    });
    auto& rock = game.world.Get<MineManager>(ROCK);
    rock.OnAxeEnter(
        *game.world.Object("Miner/Body/Hand/Swing/Pickaxe/Head").GetComponent<engine::Collider>());
    ASSERT_EQ(rock.CurrentHP(), 0);
    game.world.Frames(2);
    std::vector<engine::Transform*> stones;
    std::vector<glm::vec3> inFlight;
    for (engine::Transform* t :
         game.world.world().scene().Find("Pool_StoneLoot_JSP")->transform().children()) {
        if (t->gameObject().activeSelf()) {
            stones.push_back(t);
            inFlight.push_back(t->position());
        }
    }
    ASSERT_EQ(stones.size(), 2u);

    game.Touch(LootType::goldAxe);
    game.Press(OfferButton(LootType::goldAxe, "Watch"));
    engine::Transform& miner = game.world.Object("Miner").transform();
    const glm::vec3 standing = miner.position();
    game.world.input().SetStick({1.0f, 0.0f});
    game.world.Seconds(4.9);
    EXPECT_TRUE(game.ad.IsPlaying());
    EXPECT_EQ(rock.CurrentHP(), 0) << "its 1 s regeneration waits on game time";
    for (std::size_t i = 0; i < stones.size(); ++i) {
        EXPECT_EQ(stones[i]->position(), inFlight[i]) << "stone " << i;
    }
    EXPECT_EQ(miner.position(), standing);

    game.world.Seconds(0.2);
    ASSERT_FALSE(game.ad.IsPlaying());
    game.world.Seconds(1.2);
    EXPECT_EQ(rock.CurrentHP(), 1);
    EXPECT_NE(stones[0]->position(), inFlight[0]);
    EXPECT_GT(miner.position().x, standing.x + 1.0f) << "the stick moves it again";
}

// The advert panel is the topmost pointer target over the whole screen: a tap on the offer's
// buttons under it clicks nothing, a drag does not start the joystick, and held keys do not move
// the miner while time stands still.
TEST(Advert, TakesEveryPressAndKeyWhileItPlays) {
    PowerupWorld game;
    game.Touch(LootType::longAxe);
    const glm::vec2 watch =
        game.world.Get<engine::ui::Button>(OfferButton(LootType::longAxe, "Watch"))
            .ScreenRect()
            .center();
    game.Press(OfferButton(LootType::longAxe, "Watch"));
    const std::size_t started = game.trace.lines.size();
    auto frame = [&](const std::function<void(engine::Input&)>& happen) {
        game.world.input().BeginFrame();
        happen(game.world.input());
        game.world.Frames(1);
    };
    frame([&](engine::Input& in) { in.PressPointer(watch); });
    frame([&](engine::Input& in) { in.ReleasePointer(watch); });
    const glm::vec2 down{540, 1400};
    frame([&](engine::Input& in) { in.PressPointer(down); });
    frame([&](engine::Input& in) { in.MovePointer(down + glm::vec2(90, 0)); });
    auto& joystick = game.world.Get<engine::ui::Joystick>("Joystick");
    EXPECT_EQ(joystick.Horizontal(), 0.0f) << "the press landed on the advert";
    frame([&](engine::Input& in) { in.ReleasePointer(down + glm::vec2(90, 0)); });

    engine::Transform& miner = game.world.Object("Miner").transform();
    const glm::vec3 standing = miner.position();
    frame([](engine::Input& in) { in.PressKey(engine::Key::D); });
    game.world.Seconds(1.0);
    EXPECT_EQ(miner.position(), standing);
    EXPECT_THAT(game.Lines("ui.click", started), ::testing::IsEmpty());
    EXPECT_TRUE(game.ad.IsPlaying());

    game.world.Seconds(4.5);
    ASSERT_FALSE(game.ad.IsPlaying());
    EXPECT_GT(glm::distance(miner.position(), standing), 1.0f) << "the key moves it again";
}

// A watch request that gets past the panel while an advert plays (a second press, or a caller of
// its own) is ignored: one countdown, one OnLootAdFinish, for the first power-up.
TEST(Advert, ASecondRequestWhileOnePlaysIsIgnored) {
    PowerupWorld game;
    game.Touch(LootType::longAxe);
    game.Touch(LootType::goldAxe);
    game.Press(OfferButton(LootType::longAxe, "Watch"));
    game.world.Seconds(2.0);
    game.Press(OfferButton(LootType::longAxe, "Watch"));
    game.ad.ShowLootAd(LootType::goldAxe);
    EXPECT_EQ(game.Countdown(), "3");
    game.world.Seconds(3.1);
    EXPECT_FALSE(game.ad.IsPlaying());
    EXPECT_EQ(game.TimeScale(), 1.0f);
    game.world.Seconds(6.0);
    EXPECT_EQ(game.Lines("advert {\"action\":\"start\"").size(), 1u);
    EXPECT_THAT(game.Lines("OnLootAdFinish"),
                ElementsAreArray({R"(event {"source":"IAdManager","event":"OnLootAdFinish",)"
                                  R"("args":["longAxe"]})"}));
    EXPECT_TRUE(game.Shown(powerup_testing::GOLD_OFFER)) << "its offer is still open";
}

}  // namespace
