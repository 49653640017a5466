#include "game/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/autopilot/BalanceReport.h"
#include "game/autopilot/IslandMap.h"
#include "game/persistence/PreferenceStore.h"
#include "game/trade/ExpandManager.h"
#include "tests/game/mining/MainSceneWorld.h"
#include "tests/game/persistence/StoreTestFiles.h"

namespace {

using Patch = std::function<void(nlohmann::json&)>;

// A data directory of the test's own, holding `saved` as the game's progress.
struct OwnDataDir {
    explicit OwnDataDir(const std::map<std::string, int>& saved) {
        engine::DataDirectory::Override(dir.Path());
        for (const auto& [key, value] : saved) {
            PreferenceStore::Instance().SetInt(key, value);
        }
        PreferenceStore::Instance().Save();
    }
    ~OwnDataDir() { engine::DataDirectory::Override(previous); }
    std::filesystem::path previous = engine::DataDirectory::Get();
    storetest::TempDir dir;
};

// The default world played by the autopilot for up to `seconds` of game time, frame by frame as
// the headless runner plays it, from the progress `saved`.
struct BotWorld {
    explicit BotWorld(Autopilot::Options options, const Patch& patch = {},
                      const std::map<std::string, int>& saved = {})
        : data(saved), world(patch), bot(options) {
        bot.Begin(world.runtime());
    }
    ~BotWorld() { bot.End(world.runtime()); }
    // Plays until the bot ends the run, `done` holds or `seconds` have passed.
    void Play(double seconds, const std::function<bool()>& done = {}) {
        for (double t = 0.0; t < seconds && !(done && done()); t += MainSceneWorld::STEP) {
            world.input().BeginFrame();
            if (!bot.BeforeStep(world.runtime())) {
                return;
            }
            world.Frames(1);
            bot.AfterStep(world.runtime());
        }
    }
    using MainSceneWorld = game_testing::MainSceneWorld;
    OwnDataDir data;
    MainSceneWorld world;
    Autopilot bot;
};

void SetMiner(nlohmann::json& scene, const char* field, double value) {
    for (nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") == "Miner") {
            for (nlohmann::json& c : object["components"]) {
                if (c["type"] == "EngineCharacterControllerImpCollection") {
                    c["Data"][field] = value;
                }
            }
        }
    }
}

// Renames the object at `path` of the scene to `name`, and every path that names it or what is
// under it.
void Rename(nlohmann::json& scene, const std::string& path, const std::string& name) {
    nlohmann::json* objects = &scene["objects"];
    nlohmann::json* found = nullptr;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        found = nullptr;
        for (nlohmann::json& object : *objects) {
            if (object.value("name", "") == part) {
                found = &object;
            }
        }
        ASSERT_NE(found, nullptr) << path;
        objects = &(*found)["children"];
    }
    (*found)["name"] = name;
    const std::string renamed = path.substr(0, path.rfind('/') + 1) + name;
    std::function<void(nlohmann::json&)> repath = [&](nlohmann::json& value) {
        if (value.is_string()) {
            const std::string text = value;
            if (text == path || text.starts_with(path + "/")) {
                value = renamed + text.substr(path.size());
            }
        }
        if (value.is_structured()) {
            for (auto& inner : value) {
                repath(inner);
            }
        }
    };
    repath(scene);
}

// The panels the bot answers are found through the scene's table of panels, and their buttons
// as the ones bound to the handlers they call, whatever they are named: with the win screen's,
// the shop's and the offers' panels and buttons named otherwise, the bot closes the win panel,
// shops and watches an advert all the same.
TEST(Autopilot, FindsPanelsAndTheirButtonsWhateverTheyAreNamed) {
    Autopilot::Options options;
    options.untilWin = false;
    // One stone to deliver for the win, the rest of a small backpack to sell, coins to shop.
    const std::map<std::string, int> saved = {{"COIN", 100'000}, {"JSPREM", 1}, {"QRZREM", 0},
                                              {"LAPREM", 0},     {"JSP", 1},    {"QRZ", 9}};
    BotWorld b(
        options,
        [](nlohmann::json& scene) {
            Rename(scene, "Win Screen/Win Panel", "Results");
            Rename(scene, "Win Screen/Results/Close", "Play On");
            Rename(scene, "Shop UI/Panel", "Upgrades");
            Rename(scene, "Shop UI/Upgrades/Close", "Done");
            Rename(scene, "Loot UI/Long Axe Offer", "Axe Deal");
            Rename(scene, "Loot UI/Axe Deal/Card/Watch", "See Advert");
            Rename(scene, "Loot UI/Gold Axe Offer", "Gold Deal");
            Rename(scene, "Loot UI/Gold Deal/Card/Watch", "See Advert");
            scene["records"]["backpackSettings"]["StartingCapacity"] = 10;
        },
        saved);
    bool won = false;
    bool advert = false;
    b.Play(120.0, [&] {
        won = won || b.world.Object("Win Screen/Results").activeInHierarchy();
        advert = advert || b.world.Object("Advert/Ad Panel").activeInHierarchy();
        return won && advert && !b.world.Object("Advert/Ad Panel").activeInHierarchy();
    });
    EXPECT_TRUE(won);
    EXPECT_FALSE(b.world.Object("Win Screen/Results").activeInHierarchy());
    EXPECT_TRUE(advert);
    const nlohmann::json state = engine::HeadlessRunner::State(b.world.runtime());
    EXPECT_GT(state["upgrades"]["BackpackSpace"]["bought"].get<int>() +
                  state["upgrades"]["MagnetRadius"]["bought"].get<int>(),
              0);
    EXPECT_FALSE(b.world.Object("Shop UI/Upgrades").activeInHierarchy());
    EXPECT_EQ(b.bot.outcome(), Autopilot::Outcome::Playing);
}

// A miner that cannot walk never gets anywhere: the bot drops each plan that gets nowhere, and
// once nothing has changed for its stuck time it ends the run as stuck, saying what it was doing.
TEST(Autopilot, AMinerThatCannotMoveEndsTheRunAsStuck) {
    Autopilot::Options options;
    options.stuckSeconds = 20.0;
    BotWorld b(options, [](nlohmann::json& scene) { SetMiner(scene, "moveSpeed", 0); });
    b.Play(120.0);
    EXPECT_EQ(b.bot.outcome(), Autopilot::Outcome::Stuck);
    EXPECT_NE(b.bot.stuckReason().find("nothing changed for 20 s while "), std::string::npos)
        << b.bot.stuckReason();
    EXPECT_LT(b.bot.gameSeconds(), 25.0);
}

// The map of the default world as the bot reads it: three islands, two bridges, and at a fresh
// start the first gate's barrier closes the way east until the gate is paid.
TEST(Autopilot, ReadsTheIslandsAndTheBridgesAndSeesAClosedGate) {
    game_testing::MainSceneWorld world;
    world.Frames(2);
    IslandMap map(world.world().scene(), world.world().Service<engine::PhysicsWorld>(),
                  world.Object("Miner"));
    EXPECT_EQ(map.islands().size(), 3u);
    EXPECT_EQ(map.bridges().size(), 2u);
    const glm::vec3 start(0, 0, 0);
    const glm::vec3 exchange = world.Object("Exchange").transform().position();
    const std::vector<glm::vec3> toExchange = map.Route(start, exchange);
    ASSERT_FALSE(toExchange.empty());
    EXPECT_EQ(toExchange.back(), exchange);
    EXPECT_FALSE(map.Reachable(start, {24, 0, 0}));
    EXPECT_TRUE(map.Route(start, {24, 0, 0}).empty());
    EXPECT_TRUE(map.Route(start, {0, 0, 40}).empty()) << "off every island";
}

}  // namespace

// A backpack of capacity 0 leaves nothing to do: the bot's trade gives up at once, it tries
// again a frame later, and once nothing has changed for its stuck time the run ends as stuck,
// saying what it was doing. Frames go on all the while.
TEST(Autopilot, ABackpackOfCapacityZeroEndsTheRunAsStuckFrameByFrame) {
    Autopilot::Options options;
    options.stuckSeconds = 20.0;
    BotWorld b(options, [](nlohmann::json& scene) {
        scene["records"]["backpackSettings"]["StartingCapacity"] = 0;
    });
    b.Play(60.0);
    ASSERT_EQ(b.bot.outcome(), Autopilot::Outcome::Stuck);
    EXPECT_NE(b.bot.stuckReason().find(
                  "nothing changed for 20 s while trading with a backpack that holds no stone"),
              std::string::npos)
        << b.bot.stuckReason();
    EXPECT_GT(b.bot.gameSeconds(), 20.0);
}

// A miner too fast to steer overshoots every walk; once the first has run out of time every
// rock and pickup is out of reach and each plan gives up at once, a frame at a time, and the run
// plays on.
TEST(Autopilot, AMinerTooFastToSteerGivesUpAPlanAFrame) {
    Autopilot::Options options;
    options.stuckSeconds = 20.0;
    BotWorld b(options, [](nlohmann::json& scene) { SetMiner(scene, "moveSpeed", 1e6); });
    b.Play(22.0);
    EXPECT_NE(b.bot.outcome(), Autopilot::Outcome::Won);
    EXPECT_GE(b.bot.gameSeconds(), 21.9);
}

// Every jeweler's need already met: the run is won before the bot does anything, and the report
// says so rather than playing two hours for a win panel that never comes.
TEST(Autopilot, AWorldWonAtStartIsReportedAtOnce) {
    BotWorld b({}, [](nlohmann::json& scene) {
        scene["records"]["jewelryBase"].update({{"jspReq", 0}, {"qrzReq", 0}, {"lapReq", 0}});
    });
    b.Play(10.0);
    EXPECT_EQ(b.bot.outcome(), Autopilot::Outcome::Won);
    EXPECT_EQ(b.bot.gameSeconds(), 0.0);
    const nlohmann::json report = BalanceReport(b.bot, "main.json", 1, std::nullopt);
    EXPECT_EQ(report["result"], "won at start");
    EXPECT_EQ(report["winSeconds"], 0.0);
}

// With exactly the first gate's price saved, the bot pays it at its first trip to trade.
TEST(Autopilot, PaysAGateWhosePriceItHoldsExactly) {
    BotWorld b({}, {}, {{"COIN", 150}});
    const auto& first = b.world.Get<ExpandManager>("Gate 0-1");
    ASSERT_EQ(first.GetRemainingCost(), 150);
    b.Play(60.0, [&] { return first.IsRemainingCostZero(); });
    EXPECT_TRUE(first.IsRemainingCostZero())
        << first.GetRemainingCost() << " left after " << b.bot.gameSeconds() << " s";
}
