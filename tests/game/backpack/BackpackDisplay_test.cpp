/*
 * Checks how the stones in the backpack are laid out on the miner's back. Building a Display
 * writes the counts to the preference store and loads the patched main scene, so a test starts
 * with those stones already shown. It may then change the backpack through Load, Collect or
 * RemoveStone, and reads the result with Stones, which turns the anchor's active children back
 * into slots. The stones come from the shared Pool, whose idle counts tell whether they were given
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/HeadlessRunner.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/BackpackRockManager.h"
#include "game/backpack/Pool.h"
#include "game/frame/markers/PoolObjectTagComponent.h"
#include "game/persistence/PreferenceStore.h"
#include "tests/game/mining/MainSceneWorld.h"

namespace {

using game_testing::MainSceneWorld;

constexpr float GAP = 0.15f;
const glm::vec3 START{0.1f, 0.2f, 0.3f};

// A shown stone: its kind, its slot (column, row, layer) and where it sits under the anchor.
struct Shown {
    PoolObjectTag kind;
    glm::ivec3 slot;
    engine::SceneObject* object;
};

// The default world with saved counts of each kind and a backpack of 60, the display left at its
// default gaps and maxima with its first slot at START, so that every slot has one position.
struct Display {
    MainSceneWorld world;
    BackpackManager& backpack;
    BackpackRockManager& display;
    engine::Transform& anchor;

    // The comma expression runs Preset before the world is built, because the backpack reads its
    // counts from the store while the scene loads. world must stay the first member, since the
    // references after it are looked up in it.
    Display(int jsp, int qrz, int lap, const glm::vec3& anchorScale = glm::vec3(1.0f))
        : world((Preset(jsp, qrz, lap), Patch(anchorScale))),
          backpack(world.Get<BackpackManager>("Game")),
          display(world.Get<BackpackRockManager>("Miner")),
          anchor(world.Object("Miner/Body/StonesParent").transform()) {}

    static void Preset(int jsp, int qrz, int lap) {
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("BackpackUpLvl", 0);
        store.SetInt("JSP", jsp);
        store.SetInt("QRZ", qrz);
        store.SetInt("LAP", lap);
        store.Save();
    }
    static std::function<void(nlohmann::json&)> Patch(const glm::vec3& anchorScale) {
        return [anchorScale](nlohmann::json& scene) {
            scene["records"]["backpackSettings"]["StartingCapacity"] = 60;
            for (auto& o : scene["objects"]) {
                if (o["name"] != "Miner") {
                    continue;
                }
                for (auto& c : o["components"]) {
                    if (c["type"] == "BackpackRockManager") {
                        // Replacing the whole component drops whatever else the scene sets on it,
                        // so that the gaps and maxima come from the component's own defaults.
                        c = {{"type", "BackpackRockManager"},
                             {"stonesParent", "./Body/StonesParent"},
                             {"startPos", {START.x, START.y, START.z}}};
                    }
                }
                for (auto& body : o["children"]) {
                    if (body["name"] != "Body") {
                        continue;
                    }
                    for (auto& child : body["children"]) {
                        if (child["name"] == "StonesParent") {
                            child["scale"] = {anchorScale.x, anchorScale.y, anchorScale.z};
                        }
                    }
                }
            }
        };
    }

    // The stones shown, in slot order (layer, row, column).
    std::vector<Shown> Stones() const {
        std::vector<Shown> shown;
        for (engine::Transform* t : anchor.children()) {
            if (!t->gameObject().activeSelf()) {
                continue;
            }
            // Undoes SlotPosition: an x of 0.25 gives (0.25 - 0.1) / 0.15 = 1, so column 1. Layers
            // run towards negative z, hence the sign change below; rounding absorbs float error.
            const glm::vec3 d = (t->localPosition() - START) / GAP;
            shown.push_back(
                {t->gameObject().GetComponent<PoolObjectTagComponent>()->poolObjectTag(),
                 {std::lround(d.x), std::lround(d.y), std::lround(-d.z)},
                 &t->gameObject()});
        }
        std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
            return std::tie(a.slot.z, a.slot.y, a.slot.x) < std::tie(b.slot.z, b.slot.y, b.slot.x);
        });
        return shown;
    }

    // Stands in for a pickup without the flight. The pool hands the stone out inactive, so it is
    // woken before the backpack gets it.
    void Collect(PoolObjectTag looseKind) {
        engine::SceneObject& stone = Pool::Instance().Get(looseKind);
        stone.SetActive(true);
        backpack.AddNewStoneLoot(stone);
    }
};

glm::vec3 SlotPosition(int r, int u, int b) {
    return START + glm::vec3(GAP * static_cast<float>(r), GAP * static_cast<float>(u),
                             -GAP * static_cast<float>(b));
}

// The slot is rounded and would hide an offset of almost half a gap (0.075), so the position
// itself is compared too, with a small tolerance for float error.
void ExpectAt(const Shown& s, PoolObjectTag kind, int r, int u, int b) {
    SCOPED_TRACE("expected at column " + std::to_string(r) + ", row " + std::to_string(u) +
                 ", layer " + std::to_string(b));
    EXPECT_EQ(s.kind, kind);
    EXPECT_EQ(s.slot, glm::ivec3(r, u, b));
    const glm::vec3 p = s.object->transform().localPosition();
    const glm::vec3 want = SlotPosition(r, u, b);
    EXPECT_NEAR(p.x, want.x, 1e-5f);
    EXPECT_NEAR(p.y, want.y, 1e-5f);
    EXPECT_NEAR(p.z, want.z, 1e-5f);
}

using Tag = PoolObjectTag;

// The layout is two columns wide: the three JSP take (0,0), (1,0) and (0,1), and the QRZ follows
// at (1,1) without starting a row of its own.
TEST(BackpackDisplay, ShowsTheLoadedStonesKindByKindFillingRowsFromTheStart) {
    Display d(3, 1, 0);
    const std::vector<Shown> shown = d.Stones();
    ASSERT_EQ(shown.size(), 4u);
    ExpectAt(shown[0], Tag::BackpackStone_JSP, 0, 0, 0);
    ExpectAt(shown[1], Tag::BackpackStone_JSP, 1, 0, 0);
    ExpectAt(shown[2], Tag::BackpackStone_JSP, 0, 1, 0);
    ExpectAt(shown[3], Tag::BackpackStone_QRZ, 1, 1, 0);

    const nlohmann::json state = engine::HeadlessRunner::State(d.world.runtime());
    EXPECT_EQ(state["backpack"]["shownOnBack"], 4);
    EXPECT_EQ(state["backpack"]["JSP"], 3) << "the backpack's own members stay";
    EXPECT_EQ(state["pool"]["BackpackStone_JSP"]["active"], 3) << "counted on the miner's back";
}

TEST(BackpackDisplay, ALaterLoadShowsOnlyTheNewCountsAndGivesTheRestBack) {
    Display d(3, 0, 2);
    // Taken while three JSP are shown, so loading a count of 1 must put 3 - 1 = 2 of them back in
    // the queue.
    const std::size_t idle = Pool::Instance().QueuedCount(Tag::BackpackStone_JSP);
    PreferenceStore::Instance().SetInt("JSP", 1);
    PreferenceStore::Instance().SetInt("LAP", 0);
    d.backpack.Load();
    const std::vector<Shown> shown = d.Stones();
    ASSERT_EQ(shown.size(), 1u);
    ExpectAt(shown[0], Tag::BackpackStone_JSP, 0, 0, 0);
    EXPECT_EQ(Pool::Instance().QueuedCount(Tag::BackpackStone_JSP), idle + 2);
}

// A layer holds 2 columns by 21 rows, 42 stones. Index 41 lands at column 41 % 2 = 1, row 41 / 2 =
// 20; index 42 opens layer 1 at z = 0.3 - 0.15 = 0.15.
TEST(BackpackDisplay, The43rdStoneStartsTheNextLayerBehindTheFirst) {
    Display d(42, 0, 0);
    d.Collect(Tag::StoneLoot_LAP);
    const std::vector<Shown> shown = d.Stones();
    ASSERT_EQ(shown.size(), 43u);
    ExpectAt(shown[41], Tag::BackpackStone_JSP, 1, 20, 0);
    ExpectAt(shown[42], Tag::BackpackStone_LAP, 0, 0, 1);
    EXPECT_NEAR(shown[42].object->transform().localPosition().z, START.z - 0.15f, 1e-6f);
}

TEST(BackpackDisplay, RemovingAStoneTakesBackTheNewestOfItsKindAndClosesTheGap) {
    Display d(3, 1, 2);
    const std::vector<Shown> before = d.Stones();
    ASSERT_EQ(before.size(), 6u);
    const std::size_t idle = Pool::Instance().QueuedCount(Tag::BackpackStone_JSP);

    // The order so far is JSP, JSP, JSP, QRZ, LAP, LAP. With index 2 gone, the later stones move
    // up one place: the QRZ from (1,1) to (0,1), the last LAP from (1,2) to (0,2).
    d.backpack.RemoveStone(StoneType::JSP, 1);
    const std::vector<Shown> after = d.Stones();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_FALSE(before[2].object->activeSelf()) << "the newest JSP, shown third";
    EXPECT_EQ(Pool::Instance().QueuedCount(Tag::BackpackStone_JSP), idle + 1);
    EXPECT_EQ(after[0].object, before[0].object);
    EXPECT_EQ(after[1].object, before[1].object);
    ExpectAt(after[2], Tag::BackpackStone_QRZ, 0, 1, 0);
    ExpectAt(after[3], Tag::BackpackStone_LAP, 1, 1, 0);
    ExpectAt(after[4], Tag::BackpackStone_LAP, 0, 2, 0);
    EXPECT_EQ(after[2].object, before[3].object) << "the same stones move, none is swapped";
    EXPECT_EQ(after[4].object, before[5].object);
}

TEST(BackpackDisplay, EveryLayoutLeavesTheStonesUnturnedAtTheirSizeInTheWorld) {
    // The anchor is stretched: a stone keeps its world size, so its local scale shrinks.
    Display d(1, 0, 0, glm::vec3(2.0f, 0.5f, 4.0f));
    // The turn goes on every idle QRZ stone, whichever is handed out next, and on the stone
    // already shown, so that new and old both pass only if the layout resets rotation.
    const glm::quat turned = engine::QuatFromEuler({10, 70, -30});
    for (engine::Transform* idle :
         d.world.Object("Pool_BackpackStone_QRZ").transform().children()) {
        idle->SetLocalRotation(turned);
    }
    engine::SceneObject& first = *d.Stones()[0].object;
    first.transform().SetLocalRotation(turned);

    d.Collect(Tag::StoneLoot_QRZ);
    for (const Shown& s : d.Stones()) {
        // q and -q are the same rotation, so w may be 1 or -1 here.
        const glm::quat q = s.object->transform().localRotation();
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-6f) << "stone at slot " << s.slot.x << "," << s.slot.y;
        // Under an anchor scaled (2, 0.5, 4) with unscaled parents, a world size of 1 takes a
        // local scale of (0.5, 2, 0.25).
        const glm::vec3 size = s.object->transform().lossyScale();
        EXPECT_NEAR(size.x, 1.0f, 1e-6f);
        EXPECT_NEAR(size.y, 1.0f, 1e-6f);
        EXPECT_NEAR(size.z, 1.0f, 1e-6f);
    }
    // Without this count the loop above would pass even if the collected stone were not shown.
    EXPECT_EQ(d.Stones().size(), 2u);
}

TEST(BackpackDisplay, FollowsTheBackpackOnlyWhileEnabled) {
    Display d(2, 0, 0);
    d.display.SetEnabled(false);
    d.Collect(Tag::StoneLoot_JSP);
    d.backpack.RemoveStone(StoneType::JSP, 1);
    d.backpack.RemoveStone(StoneType::JSP, 1);
    EXPECT_EQ(d.Stones().size(), 2u) << "nothing heard while disabled";
    d.display.SetEnabled(true);
    d.Collect(Tag::StoneLoot_JSP);
    // Enabling does not catch up on missed events: the backpack went 2, 3, 2, 1 and is at 2 again,
    // while the display adds one to its old two.
    EXPECT_EQ(d.Stones().size(), 3u);
}

TEST(BackpackDisplay, AValueThatIsNoStoneKindIsOutOfRangeNamingTheArgument) {
    Display d(1, 0, 0);
    // LAP is 2, so 3 is the first value past the kinds. Calling the handlers directly keeps the
    // backpack out of it.
    const auto notAKind = static_cast<StoneType>(3);
    for (auto handler : {&BackpackRockManager::BackpackManager_OnStoneAddedToBackpack,
                         &BackpackRockManager::BackpackManager_OnStoneRemovedFromBackpack}) {
        try {
            (d.display.*handler)(notAKind);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("st (3)"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(d.Stones().size(), 1u) << "nothing changes";
}

}  // namespace
