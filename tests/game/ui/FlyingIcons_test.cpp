#include "game/ui/FlyingIcons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoadError.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/Pool.h"
#include "game/persistence/PreferenceStore.h"
#include "game/powerups/AdManager_Fake.h"
#include "game/trade/EconomyManager.h"
#include "game/trade/ExchangeManager.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The shipped pool and flight.
constexpr int POOL = 12;
constexpr int FLIGHT_FRAMES = 33;  // 0.55 s

// The default world with nothing carried, `jsp` saved as carried and a backpack of 40.
struct Flying {
    MainSceneWorld world;
    FlyingIcons& flying = world.Get<FlyingIcons>("Flying Icons");

    static int Preset(int jsp) {
        for (const char* key : {"QRZ", "LAP", "COIN", "BackpackUpLvl"}) {
            PreferenceStore::Instance().SetInt(key, 0);
        }
        PreferenceStore::Instance().SetInt("JSP", jsp);
        PreferenceStore::Instance().Save();
        return jsp;
    }
    explicit Flying(int jsp = 0)
        : world((Preset(jsp), [](nlohmann::json& scene) {
              scene["records"]["backpackSettings"]["StartingCapacity"] = 40;
          })) {}

    void Collect(StoneType st) {
        const auto tag = static_cast<PoolObjectTag>(static_cast<int>(st));
        world.Get<BackpackManager>("Game").AddNewStoneLoot(Pool::Instance().Get(tag));
    }
    // The pool's icons that are up, by path.
    std::vector<std::string> Up() {
        std::vector<std::string> up;
        for (int i = 1; i <= POOL; ++i) {
            const std::string path = "Flying Icons/Icon " + std::to_string(i);
            if (world.Object(path).activeSelf()) {
                up.push_back(path);
            }
        }
        return up;
    }
    glm::vec2 Centre(const std::string& path) {
        return world.Get<engine::ui::Image>(path).ScreenRect().center();
    }
    glm::vec2 MinerOnScreen() {
        const glm::vec3 chest = world.Object("Miner").transform().position() + glm::vec3(0, 1, 0);
        const auto* camera = engine::Camera::FindMain(world.world().scene());
        return glm::vec2(camera->WorldToScreenPoint(
            chest, world.world().Service<engine::ui::UISystem>().screenSize()));
    }
    float Scale(const std::string& path) { return world.Object(path).transform().localScale().x; }
};

struct KindCase {
    StoneType kind;
    const char* sprite;
    const char* counter;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.counter;
}

class StoneFlight : public ::testing::TestWithParam<KindCase> {};

// A collected stone: its counter changes at once, one icon of its kind rises from the miner,
// lands on the counter's picture, goes back to the pool, and the counter punches and settles.
TEST_P(StoneFlight, OneIconFromTheMinerToItsCounterAndBackToThePool) {
    const KindCase& c = GetParam();
    Flying f;
    f.world.Frames(2);
    const std::string counter = std::string("HUD/Resources/") + c.counter;
    const std::string value = f.world.Get<engine::ui::Text>(counter + "/Value").text();
    f.Collect(c.kind);
    EXPECT_NE(f.world.Get<engine::ui::Text>(counter + "/Value").text(), value)
        << "the number changes when the stone is collected, not when the icon lands";

    ASSERT_EQ(f.Up().size(), 1u);
    const std::string icon = f.Up()[0];
    EXPECT_EQ(f.world.Get<engine::ui::Image>(icon).sprite(), c.sprite);
    EXPECT_LT(glm::distance(f.Centre(icon), f.MinerOnScreen()), 60.0f) << "starts at the miner";

    float punched = 1.0f;
    for (int frame = 0; frame < FLIGHT_FRAMES + 20; ++frame) {
        punched = std::max(punched, f.Scale(counter));
        f.world.Frames(1);
    }
    // Hidden, it keeps the place of its last step.
    EXPECT_LT(glm::distance(f.Centre(icon), f.Centre(counter + "/Icon")), 1.0f)
        << "ends at the counter";
    EXPECT_TRUE(f.Up().empty());
    EXPECT_EQ(f.flying.InFlight(), 0);
    EXPECT_GT(punched, 1.1f);
    EXPECT_FLOAT_EQ(f.Scale(counter), 1.0f) << "the punch settles at rest";
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoneFlight,
                         ::testing::Values(KindCase{StoneType::JSP, "gemJSP", "JSP"},
                                           KindCase{StoneType::QRZ, "gemQRZ", "QRZ"},
                                           KindCase{StoneType::LAP, "gemLAP", "LAP"}),
                         [](const auto& info) { return std::string(info.param.counter); });

// More stones at once than the pool holds: every icon flies, the rest are skipped (the counter
// still counts them all), every icon comes back, and the next stone flies again.
TEST(FlyingIcons, ABurstBiggerThanThePoolSkipsTheRestAndLosesNoIcon) {
    Flying f;
    f.world.Frames(2);
    const std::size_t children = f.world.Object("Flying Icons").transform().childCount();
    for (int i = 0; i < POOL + 8; ++i) {
        f.Collect(StoneType::QRZ);
    }
    EXPECT_EQ(f.world.Get<engine::ui::Text>("HUD/Resources/QRZ/Value").text(),
              std::to_string(POOL + 8));
    EXPECT_EQ(f.flying.InFlight(), POOL);
    EXPECT_EQ(f.Up().size(), static_cast<std::size_t>(POOL));
    f.world.Frames(FLIGHT_FRAMES / 2);
    f.Collect(StoneType::QRZ);
    EXPECT_EQ(f.flying.InFlight(), POOL) << "still all in the air: skipped";
    f.world.Frames(FLIGHT_FRAMES);
    EXPECT_EQ(f.flying.InFlight(), 0);
    EXPECT_TRUE(f.Up().empty());
    EXPECT_EQ(f.world.Object("Flying Icons").transform().childCount(), children);
    f.Collect(StoneType::QRZ);
    EXPECT_EQ(f.flying.InFlight(), 1);
}

// A sale at the exchange: a coin icon for every stone sold, each taking the coin's picture and
// landing on the coin counter, which punches.
TEST(FlyingIcons, ASaleSendsACoinPerStoneSoldToTheCoinCounter) {
    Flying f(3);
    f.world.Frames(2);
    f.world.Get<ExchangeManager>("Exchange").EnteredExchange();
    int launched = 0;
    int before = 0;
    float punched = 1.0f;
    std::vector<std::string> sprites;
    for (int frame = 0; frame < 120; ++frame) {
        // The exchange sells a stone every 0.1 s, so at most one goes up in a frame.
        launched += std::max(0, f.flying.InFlight() - before);
        before = f.flying.InFlight();
        for (const std::string& icon : f.Up()) {
            sprites.push_back(f.world.Get<engine::ui::Image>(icon).sprite());
        }
        punched = std::max(punched, f.Scale("HUD/Resources/Coins"));
        f.world.Frames(1);
    }
    EXPECT_EQ(f.world.Get<engine::ui::Text>("HUD/Resources/Coins/Value").text(), "6");
    EXPECT_EQ(launched, 3);
    ASSERT_FALSE(sprites.empty());
    for (const std::string& s : sprites) {
        EXPECT_EQ(s, "coin");
    }
    EXPECT_GT(punched, 1.1f);
    EXPECT_EQ(f.flying.InFlight(), 0);
    EXPECT_FLOAT_EQ(f.Scale("HUD/Resources/Coins"), 1.0f);
}

// The advert stops the game's clock: an icon already in the air lands on real time under the
// advert, and nothing announced while it plays flies.
TEST(FlyingIcons, UnderTheAdvertFlightsLandOnRealTimeAndNoneStart) {
    Flying f;
    f.world.Frames(2);
    f.Collect(StoneType::JSP);
    ASSERT_EQ(f.flying.InFlight(), 1);
    f.world.Get<AdManager_Fake>("Advert").ShowLootAd(LootType::longAxe);
    ASSERT_EQ(f.world.world().time().timeScale(), 0.0f);
    f.world.Frames(FLIGHT_FRAMES + 2);
    EXPECT_EQ(f.flying.InFlight(), 0) << "landed while the world is frozen";
    f.Collect(StoneType::LAP);
    f.world.Get<EconomyManager>("Game").IncreaseCoins(5);
    EXPECT_EQ(f.flying.InFlight(), 0);
    EXPECT_TRUE(f.Up().empty());
}

struct BadData {
    const char* name;
    const char* field;
    nlohmann::json value;
    const char* says;
};

void PrintTo(const BadData& c, std::ostream* os) {
    *os << c.name;
}

class FlyingIconsData : public ::testing::TestWithParam<BadData> {};

// The scene check names the field and what it wants, and the world does not start.
TEST_P(FlyingIconsData, TheSceneCheckRefusesIt) {
    const BadData& c = GetParam();
    try {
        MainSceneWorld world([&c](nlohmann::json& scene) {
            for (auto& o : scene["objects"]) {
                if (o["name"] == "Flying Icons") {
                    o["components"][1][c.field] = c.value;
                }
            }
        });
        ADD_FAILURE() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("].components[1].") + c.field +
                                                   ": " + c.says));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlyingIconsData,
    ::testing::Values(
        BadData{"NoIcons", "icons", nlohmann::json::array(), "must name at least one"},
        BadData{"AnIconElsewhere", "icons", {"HUD/Resources/Coins/Icon"}, "every icon must be"},
        BadData{"TwoStoneTargets",
                "stones",
                {{{"icon", "HUD/Resources/JSP/Icon"}, {"punch", "HUD/Resources/JSP"}},
                 {{"icon", "HUD/Resources/QRZ/Icon"}, {"punch", "HUD/Resources/QRZ"}}},
                "expected three targets"},
        BadData{"AStoneTargetWithoutIcon",
                "stones",
                {{{"punch", "HUD/Resources/JSP"}},
                 {{"icon", "HUD/Resources/QRZ/Icon"}, {"punch", "HUD/Resources/QRZ"}},
                 {{"icon", "HUD/Resources/LAP/Icon"}, {"punch", "HUD/Resources/LAP"}}},
                "every target must name its icon and its punch"},
        BadData{"ACoinTargetWithoutPunch",
                "coins",
                {{"icon", "HUD/Resources/Coins/Icon"}},
                "must name the coin counter's icon and its punch"},
        BadData{"NoCoinsASale", "coinIconsPerSale", 0, "expected at least 1"},
        BadData{"AnInstantFlight", "flightDuration", 0, "expected a duration above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
