/*
 * Checks the object pool on a minimal scene of its own. For each configured kind the pool keeps a
 * group object with the copies it made and a first in, first out queue of the idle ones; Get takes
 * from the queue or makes a copy, and Return deactivates the object and queues it. The tests also
 * cover the pool's state report, its error messages and its registration as the single instance.
 */
#include "game/backpack/Pool.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "game/composition/GameTypes.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using testing_support::RuntimeFixture;

// A pool of two kinds: three JSP stones to start with, no QRZ stones.
struct Pooled {
    RuntimeFixture fixture{GameRegistry()};
    Pool* pool = nullptr;
    // extraObjects is pasted into the JSON right after the Pool object and inside the objects
    // array, so a non-empty value has to begin with a comma.
    explicit Pooled(const std::string& extraObjects = "") {
        fixture.Load(R"({
          "records": {"kinds": {"type": "PoolObjectsSO", "PoolObjects": [
            {"tag": "StoneLoot_JSP", "template": "jsp", "initialSize": 3},
            {"tag": "StoneLoot_QRZ", "template": "qrz", "initialSize": 0}]}},
          "templates": {"jsp": {"name": "JSP"}, "qrz": {"name": "QRZ"}},
          "objects": [{"name": "Pool", "components": [{"type": "Pool", "poolObjectsSO": "kinds"}]})" +
                     extraObjects + "]}");
        pool = &fixture.Get<Pool>("Pool");
    }
    // Counts children of the group, idle or handed out, since Get leaves the parent alone. The
    // group must exist: the result of Find is used unchecked.
    std::size_t Copies(const char* group) {
        return fixture.world().scene().Find(group)->transform().childCount();
    }
};

TEST(Pool, HandsOutItsOldestIdleCopyAndMakesMoreOnlyWhenAKindRunsDry) {
    Pooled p;
    EXPECT_EQ(p.Copies("Pool_StoneLoot_JSP"), 3u);
    EXPECT_EQ(p.Copies("Pool_StoneLoot_QRZ"), 0u) << "a kind of size 0 still has its group";
    EXPECT_EQ(p.fixture.world().scene().Find("Pool_StoneLoot_JSP")->transform().parent(), nullptr);

    engine::SceneObject* taken[4];
    for (auto*& t : taken) {
        // The first three calls empty the queue and the fourth finds it dry, so a fourth copy is
        // made. All come out inactive; waking them is up to the caller.
        t = &p.pool->Get(PoolObjectTag::StoneLoot_JSP);
        EXPECT_FALSE(t->activeSelf());
    }
    EXPECT_EQ(p.Copies("Pool_StoneLoot_JSP"), 4u) << "three queued, then one new";
    EXPECT_EQ(p.pool->QueuedCount(PoolObjectTag::StoneLoot_JSP), 0u);

    // Returned in the order 2, 0, 3, 1: handed out again first in, first out, where they were.
    taken[2]->SetActive(true);
    taken[2]->transform().SetPosition({4, 0, 1});
    for (int i : {2, 0, 3, 1}) {
        p.pool->Return(PoolObjectTag::StoneLoot_JSP, *taken[i]);
    }
    EXPECT_EQ(p.pool->QueuedCount(PoolObjectTag::StoneLoot_JSP), 4u);
    EXPECT_FALSE(taken[2]->activeSelf());
    EXPECT_EQ(taken[2]->transform().position(), glm::vec3(4, 0, 1));
    EXPECT_EQ(&p.pool->Get(PoolObjectTag::StoneLoot_JSP), taken[2]);
    EXPECT_EQ(&p.pool->Get(PoolObjectTag::StoneLoot_JSP), taken[0]);

    // Returned as another kind, it is handed out as that kind.
    p.pool->Return(PoolObjectTag::StoneLoot_QRZ, *taken[2]);
    // The queue decides the kind, not the parent: the copy still hangs under the JSP group, so the
    // QRZ group stays empty. The next Get finds no idle QRZ and makes the first real copy there.
    EXPECT_EQ(&p.pool->Get(PoolObjectTag::StoneLoot_QRZ), taken[2]);
    EXPECT_EQ(p.Copies("Pool_StoneLoot_QRZ"), 0u);
    EXPECT_EQ(p.pool->Get(PoolObjectTag::StoneLoot_QRZ).transform().parent(),
              &p.fixture.world().scene().Find("Pool_StoneLoot_QRZ")->transform());
}

TEST(Pool, ReportsTheActiveCopiesOfAKindWhereverTheirUsersHoldThem) {
    Pooled p(R"(, {"name": "Back"})");
    engine::SceneObject& held = p.pool->Get(PoolObjectTag::StoneLoot_JSP);
    held.transform().SetParent(&p.fixture.Object("Back").transform());
    held.SetActive(true);
    p.pool->Get(PoolObjectTag::StoneLoot_JSP);
    nlohmann::json state;
    p.pool->ReportState(state);
    // Three copies less two taken leave one queued. The held one counts as active although it left
    // the group; the other was not woken and counts as neither.
    EXPECT_EQ(state["pool"]["StoneLoot_JSP"], (nlohmann::json{{"queued", 1}, {"active", 1}}));
    EXPECT_EQ(state["pool"]["StoneLoot_QRZ"], (nlohmann::json{{"queued", 0}, {"active", 0}}));
}

TEST(Pool, RefusesWhatItCannotDoWithItsOwnMessages) {
    Pooled p;
    // Turns an action into the text of its exception, or a fixed text if it throws nothing, so
    // each case is one comparison.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(message([&] { p.pool->Get(PoolObjectTag::BackpackStone_LAP); }),
              "BackpackStone_LAP does not exist as a Key in poolsDic");
    engine::SceneObject& stray = p.fixture.world().scene().CreateObject("Stray");
    EXPECT_EQ(message([&] { p.pool->Return(PoolObjectTag::BackpackStone_JSP, stray); }),
              "BackpackStone_JSP does not exist as a Key in poolsDic");
    // An unknown kind is refused before the object is touched; a Return that went through would
    // have switched it off.
    EXPECT_TRUE(stray.activeSelf()) << "nothing changes";
    EXPECT_EQ(&Pool::Instance(), p.pool);

    engine::SceneObject& second = p.fixture.world().scene().CreateObject("Second");
    EXPECT_EQ(message([&] { second.AddComponent<Pool>(); }),
              "There are more than 1 Pool in the scene");
    EXPECT_EQ(&Pool::Instance(), p.pool) << "the first pool stays registered";

    // Destroying the registered pool must clear the registration, or Instance would go on handing
    // out a destroyed component.
    p.fixture.world().scene().DestroyImmediate(p.fixture.Object("Pool"));
    EXPECT_EQ(message([] { Pool::Instance(); }),
              "No Pool found in scene or it has been accessed before it's awake was called");
}

}  // namespace
