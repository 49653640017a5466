#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneLoadError.h"
#include "game/frame/state/BridgesDSSO.h"
#include "game/powerups/UILootManager.h"
#include "tests/game/powerups/EffectWorld.h"

namespace {

using game_testing::EffectWorld;

// The spawn planes of the default world per island, as (centre, half extent on x and z).
struct Plane {
    glm::vec2 centre;
    glm::vec2 half;
};
const std::vector<std::vector<Plane>> AREAS = {
    {{{2.8f, 0.3f}, {1.0f, 1.2f}}, {{-2.2f, 1.2f}, {0.8f, 1.0f}}, {{2.2f, -2.4f}, {0.8f, 0.7f}}},
    {{{24.5f, -0.8f}, {1.5f, 1.25f}}},
    {{{24.0f, 19.5f}, {2.0f, 1.75f}}},
};

// The island whose spawn plane holds `p` (half a unit above the plane), or -1.
int AreaOf(const glm::vec3& p) {
    for (std::size_t a = 0; a < AREAS.size(); ++a) {
        for (const Plane& plane : AREAS[a]) {
            const glm::vec2 d = glm::vec2(p.x, p.z) - plane.centre;
            if (std::abs(d.x) <= plane.half.x + 1e-4f && std::abs(d.y) <= plane.half.y + 1e-4f &&
                std::abs(p.y - 0.5f) < 1e-4f) {
                return static_cast<int>(a);
            }
        }
    }
    return -1;
}

class PickupPlacement : public ::testing::TestWithParam<int> {};

// Closing the offer again and again (each close hides the pickup and starts its cooldown of 0)
// draws a new spot every frame.
TEST_P(PickupPlacement, LandsOnlyOnOpenedIslandsEachOfThemReached) {
    const int opened = GetParam();
    EffectWorld w({.longRespawn = 0.0f, .goldRespawn = 0.0f});
    dynamic_cast<BridgesDSSO&>(*w.runtime().sceneDocument()->FindRecord("bridges"))
        .SetOpenedBridges(opened);
    auto& offers = w.Get<UILootManager>("Loot UI");
    const int reachable = std::min(opened, static_cast<int>(AREAS.size()) - 1);
    std::set<int> seen;
    w.Frames(2);
    for (int i = 0; i < 120; ++i) {
        for (LootType lt : {LootType::longAxe, LootType::goldAxe}) {
            ASSERT_TRUE(w.Pickup(lt).activeSelf());
            const glm::vec3 p = w.Pickup(lt).transform().position();
            const int area = AreaOf(p);
            ASSERT_GE(area, 0) << p.x << " " << p.y << " " << p.z;
            ASSERT_LE(area, reachable);
            seen.insert(area);
            offers.OnLootUIRejected.Raise(lt);
            ASSERT_FALSE(w.Pickup(lt).activeSelf()) << "hidden at once";
        }
        w.Frames(1);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), reachable + 1);
}

// 5 open bridges with three islands authored: the draw stays on the three.
INSTANTIATE_TEST_SUITE_P(OpenedBridges, PickupPlacement, ::testing::Values(0, 1, 2, 5));

// The routine's first step finds 0, which is not below 0, and takes off a frame's time; the
// second shows the pickup. At start-up that first step has no frame time yet, so the pickup is
// out on the second frame.
TEST(PickupCycle, ACooldownOfNoneShowsThePickupOnItsSecondStep) {
    EffectWorld w({.longRespawn = 0.0f, .goldRespawn = 2.0f});
    auto& offers = w.Get<UILootManager>("Loot UI");
    EXPECT_FALSE(w.Pickup(LootType::longAxe).activeSelf());
    w.Frames(2);
    ASSERT_TRUE(w.Pickup(LootType::longAxe).activeSelf());
    offers.OnLootUIRejected.Raise(LootType::longAxe);
    EXPECT_FALSE(w.Pickup(LootType::longAxe).activeSelf());
    w.Frames(1);
    EXPECT_TRUE(w.Pickup(LootType::longAxe).activeSelf());

    EXPECT_FALSE(w.Pickup(LootType::goldAxe).activeSelf());
    w.Seconds(1.9);
    EXPECT_FALSE(w.Pickup(LootType::goldAxe).activeSelf());
    w.Seconds(0.2);
    EXPECT_TRUE(w.Pickup(LootType::goldAxe).activeSelf());
}

TEST(PickupCycle, AWatchedAdvertHidesThePickupUntilThePowerupHasRunOut) {
    EffectWorld w({.effect = 3.0f, .longRespawn = 2.0f, .goldRespawn = 2.0f});
    w.Seconds(2.1);
    ASSERT_TRUE(w.Pickup(LootType::longAxe).activeSelf());
    ASSERT_TRUE(w.Pickup(LootType::goldAxe).activeSelf());

    w.AdvertWatched(LootType::longAxe);
    EXPECT_FALSE(w.Pickup(LootType::longAxe).activeSelf());
    EXPECT_TRUE(w.Pickup(LootType::goldAxe).activeSelf()) << "the other kind is independent";
    w.Seconds(2.5);
    EXPECT_FALSE(w.Pickup(LootType::longAxe).activeSelf()) << "no cooldown while it runs";
    w.Seconds(0.6);  // the effect ended at 3 s: a full cooldown of 2 s starts
    EXPECT_FALSE(w.Pickup(LootType::longAxe).activeSelf());
    w.Seconds(1.8);
    EXPECT_FALSE(w.Pickup(LootType::longAxe).activeSelf());
    w.Seconds(0.3);
    EXPECT_TRUE(w.Pickup(LootType::longAxe).activeSelf());
}

struct AreaFault {
    const char* name;
    nlohmann::json holders;
    const char* message;
};

void PrintTo(const AreaFault& c, std::ostream* os) {
    *os << c.name;
}

class SpawnAreaData : public ::testing::TestWithParam<AreaFault> {};

TEST_P(SpawnAreaData, IsRefusedAtLoadWithItsPath) {
    const AreaFault& c = GetParam();
    try {
        EffectWorld w({}, [&](nlohmann::json& scene) {
            for (auto& o : scene["objects"]) {
                if (o["name"] == "Loot Spawn Areas") {
                    o["components"][0]["LootPlaneHolders"] = c.holders;
                }
            }
        });
        ADD_FAILURE() << "loaded";
    } catch (const engine::scene::SceneLoadError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnAreaData,
    ::testing::Values(AreaFault{"NoArea", nlohmann::json::array(),
                                ".LootPlaneHolders: needs an entry for the starting island"},
                      AreaFault{"AreaWithoutPlanes",
                                {{{"Lootplanes", {"Loot Spawn Areas/Island 0/Plane A"}}},
                                 {{"Lootplanes", nlohmann::json::array()}}},
                                ".LootPlaneHolders[1].Lootplanes: needs at least one plane"},
                      AreaFault{"PlaneOfTooFewVertices",
                                {{{"Lootplanes", {"Exchange/Pad"}}}},
                                ".LootPlaneHolders[0].Lootplanes[0]: has "}));

}  // namespace
