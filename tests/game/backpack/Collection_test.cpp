/*
 * Exercises the pull of loose stones into the backpack in the default world, offering stones to
 * the collection by hand instead of walking the miner up to them. Stones come from the shared
 * pool, fly as running moves, and on arrival raise the carried count and turn inactive again. The
 * cases cover the room claimed by stones in flight, the distance that counts as arrived, and the
 * shrinking on the way.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/PlayerStoneCollectingManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/state/BackpackDSSO.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

// The default world with a backpack of `capacity` and loose JSP stones placed where a test wants
// them, offered to the magnet's collection directly.
struct Magnet {
    // Declared first because the two references below are looked up in this world while the
    // members initialize in order.
    MainSceneWorld world;
    PlayerStoneCollectingManager& collection;
    BackpackManager& backpack;

    explicit Magnet(int capacity)
        : world([capacity](nlohmann::json& scene) {
              scene["records"]["backpackSettings"]["StartingCapacity"] = capacity;
          }),
          collection(world.Get<PlayerStoneCollectingManager>("Miner")),
          backpack(world.Get<BackpackManager>("Game")) {}

    engine::SceneObject& StoneAt(const glm::vec3& offsetFromBackpack) {
        engine::SceneObject& stone = Pool::Instance().Get(PoolObjectTag::StoneLoot_JSP);
        // Placed before it is switched on, so the stone is not active at whatever position it last
        // had.
        stone.transform().SetPosition(world.Object("Miner/Body/Backpack").transform().position() +
                                      offsetFromBackpack);
        stone.SetActive(true);
        return stone;
    }
};

TEST(Collection, PullsNoMoreStonesThanTheBackpackWillHaveRoomFor) {
    Magnet m(2);
    engine::SceneObject* stones[] = {&m.StoneAt({2, 0, 0}), &m.StoneAt({0, 0, 2}),
                                     &m.StoneAt({-2, 0, 0})};
    for (auto* s : stones) {
        m.collection.StoneLootEnteredPlayer(*s);
    }
    EXPECT_EQ(m.collection.runningMoves(), 2) << "the third stays on the ground";
    m.collection.StoneLootEnteredPlayer(*stones[0]);
    EXPECT_EQ(m.collection.runningMoves(), 2) << "a stone in flight offered again";
    m.world.Seconds(1.0);
    EXPECT_EQ(m.backpack.GetStoneCount(StoneType::JSP), 2);
    EXPECT_EQ(m.backpack.GetFeeeSpace(), 0);
    EXPECT_TRUE(stones[2]->activeSelf());
    EXPECT_FALSE(stones[0]->activeSelf());
    EXPECT_EQ(stones[0]->transform().localScale(), glm::vec3(1.0f)) << "back in the pool as new";
}

TEST(Collection, OneInFlightAndOneFreeRefusesTheNext) {
    Magnet m(1);
    m.collection.StoneLootEnteredPlayer(m.StoneAt({3, 0, 0}));
    // Nothing is carried yet and one place is free, but the flight under way has claimed it: 1
    // free - 1 in flight leaves 0.
    m.collection.StoneLootEnteredPlayer(m.StoneAt({0, 0, 3}));
    EXPECT_EQ(m.collection.runningMoves(), 1);
}

TEST(Collection, AStoneWithinTheDeadZoneArrivesInTheSameFrameAndOneAtItDoesNot) {
    Magnet m(5);
    engine::SceneObject& near = m.StoneAt({0.29f, 0, 0});
    m.collection.StoneLootEnteredPlayer(near);
    // No frame has run since the offer, so the stone was counted and put away inside the call
    // itself.
    EXPECT_FALSE(near.activeSelf());
    EXPECT_EQ(m.backpack.GetStoneCount(StoneType::JSP), 1);
    engine::SceneObject& at = m.StoneAt({0.3f, 0, 0});
    m.collection.StoneLootEnteredPlayer(at);
    EXPECT_TRUE(at.activeSelf()) << "exactly at the dead zone has not arrived";
    EXPECT_EQ(m.collection.runningMoves(), 1);
}

// One stone followed frame by frame from 0.9 units away, where it shrinks at once (to 0.9 times
// its distance, times its start size); when the miner jumps away from it on the way, it never
// grows back on the longer way.
TEST(Collection, APulledStoneNeverGrowsOnItsWayToTheBackpack) {
    Magnet m(5);
    engine::SceneObject& stone = m.StoneAt({0.9f, 0, 0});
    const float start = stone.transform().localScale().x;
    const engine::Transform& backpack = m.world.Object("Miner/Body/Backpack").transform();
    m.collection.StoneLootEnteredPlayer(stone);
    std::vector<float> scales = {start};
    bool jumped = false;
    // Sampling stops once the stone is inactive, so the full scale it gets back in the pool is not
    // read as growth; 120 frames bound the wait.
    for (int frame = 0; frame < 120 && stone.activeSelf(); ++frame) {
        scales.push_back(stone.transform().localScale().x);
        const float d = glm::distance(stone.transform().position(), backpack.position());
        if (!jumped && d < 0.6f) {
            EXPECT_LT(scales.back(), start * 0.6f) << "shrunk near the backpack";
            engine::Transform& miner = m.world.Object("Miner").transform();
            // The stone lies on the +x side, so 3 units towards -x leave a gap of more than 3,
            // where 0.9 times the distance alone would give over 2.7 times the start size.
            miner.SetPosition(miner.position() + glm::vec3(-3, 0, 0));
            jumped = true;
        }
        m.world.Frames(1);
    }
    ASSERT_TRUE(jumped);
    EXPECT_FALSE(stone.activeSelf()) << "arrived after all";
    for (std::size_t i = 1; i < scales.size(); ++i) {
        EXPECT_LE(scales[i], scales[i - 1]) << "frame " << i;
    }
}

}  // namespace
