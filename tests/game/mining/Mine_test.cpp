/*
 * Strikes one rock of the default world by handing the pickaxe's collider straight to the rock's
 * contact handler, so no walking or swinging is needed to time a hit. World time is then stepped
 * by hand to pass the cooldown, the regeneration or the flight of the stones. Results are read
 * from the rock's hit points, the active stones of its pool group, the player's experience and the
 * rock's child objects.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/backpack/Pool.h"
#include "game/mining/MineManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

constexpr const char* ROCK = "Rocks/Rock JSP 1";

// A rock of the default world, struck by the miner's own pickaxe collider.
struct Rock {
    // Has to stay the first member: the two references below are looked up in it while the
    // constructor runs.
    MainSceneWorld world;
    MineManager& mine;
    engine::Collider& axe;

    explicit Rock(int maxHP = 5)
        : world([maxHP](nlohmann::json& scene) { scene["records"]["rockJSP"]["MaxHP"] = maxHP; }),
          mine(world.Get<MineManager>(ROCK)),
          axe(*world.Object("Miner/Body/Hand/Swing/Pickaxe/Head")
                   .GetComponent<engine::Collider>()) {}

    // Stones of the rock's kind out of the pool: active under their group.
    int StonesOut() {
        int out = 0;
        for (engine::Transform* t :
             world.world().scene().Find("Pool_StoneLoot_JSP")->transform().children()) {
            // The pool's group also holds stones that are inactive, so the number of children
            // alone would count too many.
            out += t->gameObject().activeSelf() ? 1 : 0;
        }
        return out;
    }
    // A hit, then enough time for the cooldown to pass.
    void Hit() {
        mine.OnAxeEnter(axe);
        world.Seconds(0.5);
    }
    float ModelScale() {
        return world.Object(std::string(ROCK) + "/Full/Model").transform().localScale().x;
    }
    engine::SceneObject& HitArea() {
        return world.Object(std::string(ROCK) + "/Colliders/Hit Area");
    }
};

TEST(Mine, FiveHitsDropTwoStonesEachAndTheLastEmptiesTheRockWithOneGrant) {
    Rock rock;
    auto& level = rock.world.Get<PlayerLevelManager>("Game");
    // Taken before the first hit, because emptying the rock moves the hit area away; the later
    // checks compare with this place.
    const glm::vec3 start = rock.HitArea().transform().position();
    for (int hit = 1; hit <= 5; ++hit) {
        rock.Hit();
        EXPECT_EQ(rock.StonesOut(), 2 * hit);
        EXPECT_EQ(rock.mine.CurrentHP(), 5 - hit);
    }
    EXPECT_EQ(level.XP(), 4) << "one grant of the rock's XPGain";
    EXPECT_FALSE(rock.world.Object(std::string(ROCK) + "/Full").activeSelf());
    EXPECT_TRUE(rock.world.Object(std::string(ROCK) + "/Empty").activeSelf());
    // The emptied rock's hit area is expected at its starting position times -10, far from the
    // miner; the small tolerance allows for float rounding.
    EXPECT_LT(glm::distance(rock.HitArea().transform().position(), start * -10.0f), 1e-4f);

    // An empty rock takes no more hits: no stones, no second grant.
    rock.mine.OnAxeEnter(rock.axe);
    rock.world.Seconds(0.5);
    EXPECT_EQ(rock.StonesOut(), 10);
    EXPECT_EQ(level.XP(), 4);

    // Back after its regeneration time, full, with the hit area where it was.
    rock.world.Seconds(8.0);
    EXPECT_EQ(rock.mine.CurrentHP(), 5);
    EXPECT_TRUE(rock.world.Object(std::string(ROCK) + "/Full").activeSelf());
    EXPECT_LT(glm::distance(rock.HitArea().transform().position(), start), 1e-4f);
    EXPECT_FLOAT_EQ(rock.ModelScale(), 1.0f);
}

TEST(Mine, TheGoldPickaxeDropsWhatIsLeftAtOnce) {
    Rock rock;
    rock.Hit();
    rock.Hit();
    rock.mine.SetIsPickaxeGold(true);
    rock.Hit();
    // Two plain hits drop 2 stones each, which makes 4; the gold hit takes the 3 points left at 2
    // stones a point, which makes 6.
    EXPECT_EQ(rock.StonesOut(), 4 + 6);
    EXPECT_EQ(rock.mine.CurrentHP(), 0);
}

TEST(Mine, TheModelShrinksLinearlyToSixTenthsAtTheLastHitPoint) {
    Rock rock(4);
    // The scale runs from 1 at full to 0.6 at one hit point, so with 4 points each of the 3 steps
    // takes off 0.4 / 3, about 0.1333: 0.8667, 0.7333, 0.6. The fourth hit is left out because it
    // would empty the rock.
    const float expected[] = {0.8666667f, 0.7333333f, 0.6f};
    for (float scale : expected) {
        rock.Hit();
        EXPECT_NEAR(rock.ModelScale(), scale, 1e-5f);
    }
}

TEST(Mine, AContactWithinTheCooldownChangesNothing) {
    Rock rock;
    auto& burst = rock.world.Get<engine::ParticleSystem>(std::string(ROCK) + "/Burst");
    rock.mine.OnAxeEnter(rock.axe);
    rock.world.Frames(1);
    // Read one frame into the burst; a burst started again by the second contact would be younger
    // than this.
    const float age = burst.age();
    rock.world.Seconds(0.2);
    rock.mine.OnAxeEnter(rock.axe);
    EXPECT_EQ(rock.StonesOut(), 2);
    EXPECT_EQ(rock.mine.CurrentHP(), 4);
    EXPECT_GT(burst.age(), age) << "the burst was not played again";
    // The ignored contact must not restart the cooldown: this one comes only 0.3 s after it, but
    // more than 0.5 s after the hit that counted.
    rock.world.Seconds(0.3);
    rock.mine.OnAxeEnter(rock.axe);
    EXPECT_EQ(rock.mine.CurrentHP(), 3) << "the cooldown is over";
}

TEST(Mine, AnEmptyRockDoesNotRegenerateWhileTimeStandsStill) {
    Rock rock(1);
    rock.Hit();
    ASSERT_EQ(rock.mine.CurrentHP(), 0);
    rock.world.world().time().SetTimeScale(0.0f);
    // Far longer than the 8 s that bring the rock back once time runs again, so regeneration has
    // to follow scaled time.
    rock.world.Seconds(20.0);
    EXPECT_EQ(rock.mine.CurrentHP(), 0);
    rock.world.world().time().SetTimeScale(1.0f);
    rock.world.Seconds(8.0);
    EXPECT_EQ(rock.mine.CurrentHP(), 1);
}

}  // namespace

namespace {

// The stones of a hit are out and at the spawn point in the frame of the hit, and land on the
// circle around it at ground height.
TEST(MineStoneLootSpawner, StonesLeaveAtOnceAndLandOnTheCircleAtGroundHeight) {
    Rock rock;
    const glm::vec3 spawn = rock.world.Object(std::string(ROCK) + "/Spawn").transform().position();
    const float ground = rock.world.Object(std::string(ROCK) + "/Ground").transform().position().y;
    rock.mine.SetIsPickaxeGold(true);
    // No frame is run between this contact and the loop below, so the positions compared there are
    // those at the moment of release.
    rock.mine.OnAxeEnter(rock.axe);
    std::vector<engine::Transform*> stones;
    for (engine::Transform* t :
         rock.world.world().scene().Find("Pool_StoneLoot_JSP")->transform().children()) {
        if (t->gameObject().activeSelf()) {
            stones.push_back(t);
            EXPECT_EQ(t->position(), spawn);
        }
    }
    ASSERT_EQ(stones.size(), 10u) << "two a hit point, all five at once";
    rock.world.Seconds(1.0);
    for (engine::Transform* t : stones) {
        const glm::vec3 p = t->position();
        // Only x and z are measured, since the circle is flat; the height is checked on its own
        // against the ground marker.
        EXPECT_NEAR(glm::length(glm::vec2(p.x - spawn.x, p.z - spawn.z)), 1.9f, 1e-4f);
        EXPECT_FLOAT_EQ(p.y, ground);
    }
}

}  // namespace
