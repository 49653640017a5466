#include "game/autopilot/Autopilot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/autopilot/IslandMap.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

// The default world played by the autopilot for up to `seconds` of game time, frame by frame as
// the headless runner plays it.
struct BotWorld {
    explicit BotWorld(Autopilot::Options options,
                      const std::function<void(nlohmann::json&)>& patch = {})
        : world(patch), bot(options) {
        bot.Begin(world.runtime());
    }
    void Play(double seconds) {
        for (double t = 0.0; t < seconds; t += game_testing::MainSceneWorld::STEP) {
            world.input().BeginFrame();
            if (!bot.BeforeStep(world.runtime())) {
                return;
            }
            world.Frames(1);
            bot.AfterStep(world.runtime());
        }
    }
    game_testing::MainSceneWorld world;
    Autopilot bot;
};

// A miner that cannot walk never gets anywhere: the bot drops each plan that gets nowhere, and
// once nothing has changed for its stuck time it ends the run as stuck, saying what it was doing.
TEST(Autopilot, AMinerThatCannotMoveEndsTheRunAsStuck) {
    Autopilot::Options options;
    options.stuckSeconds = 20.0;
    BotWorld b(options, [](nlohmann::json& scene) {
        for (nlohmann::json& object : scene["objects"]) {
            if (object.value("name", "") == "Miner") {
                for (nlohmann::json& c : object["components"]) {
                    if (c["type"] == "EngineCharacterControllerImpCollection") {
                        c["Data"]["moveSpeed"] = 0;
                    }
                }
            }
        }
    });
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
    IslandMap map(world.world().scene(), *world.world().Find<engine::PhysicsWorld>(),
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
