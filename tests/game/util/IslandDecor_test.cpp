/*
 * Runs checks on the main scene as loaded, with a fresh world for each test. One walks the three
 * decor roots, gathers the colliders below them and asserts that each is a trigger with an empty
 * collision mask; the other lets the scene run and asserts that the dock's crates were stacked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/util/Stack.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

constexpr const char* DECOR[] = {"Decor Island 0", "Decor Island 1", "Decor Island 2"};

// Every collider on `t` and below it.
void Colliders(engine::Transform& t, std::vector<engine::Collider*>& out) {
    for (const auto& c : t.gameObject().components()) {
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) {
            out.push_back(collider);
        }
    }
    for (engine::Transform* child : t.children()) {
        Colliders(*child, out);
    }
}

TEST(IslandDecor, DecorationsTouchNothingSoTheMinersPathsStayOpen) {
    game_testing::MainSceneWorld world;
    std::vector<engine::Collider*> colliders;
    for (const char* island : DECOR) {
        Colliders(world.Object(island).transform(), colliders);
    }
    // With no colliders the loop below would pass without checking one.
    ASSERT_FALSE(colliders.empty()) << "the dock's crates carry colliders";
    for (const engine::Collider* c : colliders) {
        SCOPED_TRACE(c->gameObject().Path());
        EXPECT_TRUE(c->trigger());
        EXPECT_EQ(c->collisionMask, 0);
    }
}

TEST(IslandDecor, TheDockCratesEndUpPiledOnTheDock) {
    game_testing::MainSceneWorld world;
    Stack& pile = world.Get<Stack>("Decor Island 0/Dock/Pile");
    EXPECT_EQ(pile.Count(), 0);
    world.Seconds(10.0);
    ASSERT_EQ(pile.Count(), 4);
    float below = 0.0f;
    // Starting from 0, each crate must sit strictly above the child before it, so child order has
    // to match the order in the pile.
    for (engine::Transform* crate :
         world.Object("Decor Island 0/Dock/Pile").transform().children()) {
        EXPECT_GT(crate->localPosition().y, below) << crate->gameObject().name();
        below = crate->localPosition().y;
    }
}

}  // namespace
