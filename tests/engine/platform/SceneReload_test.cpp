/*
 * Edits a scene and its project on disk and checks when a watching reload swaps in a rebuilt
 * world, what carries over, and what happens when the edit does not load. The fixture owns the
 * running runtime and is also the reload's host, so it notes which runtime was left and which came
 * in. Write stamps a file and Looks advances the test's clock, polls and steps a frame; a poll may
 * replace the runtime, so tests reach the world through `running` each time. File stamps come from
 * the file clock, apart from the clock that paces the polls.
 */
#include "engine/platform/SceneReload.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/DataOverrides.h"
#include "engine/scene/SceneDocument.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTypes.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a compiler without __has_feature could not
// parse it on the same line. A compiler that offers both ways may define the macro twice, which is
// allowed as the text is the same.
#define GEM_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GEM_TEST_ASAN 1
#endif
#ifdef GEM_TEST_ASAN
// The sanitizer's own count of the bytes its allocator hands out (the compiler's runtime has it;
// its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using testing_support::Guarded;
using testing_support::TestSettings;
using Clock = engine::SceneReload::Clock;

// The bytes the process holds on the heap now.
std::size_t HeapInUse() {
#ifdef GEM_TEST_ASAN
    // The sanitizer replaces malloc, so the C library's own statistics would not see these
    // allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string Project(int count) {
    return R"({"name": "project", "records": {"tuning": {"type": "TestSettings", "count": )" +
           std::to_string(count) + "}}}";
}

// `limit` is the value the tests edit and read back to tell which version of the file is playing;
// a negative one parses as JSON but fails the component's check.
std::string Scene(int limit) {
    return R"({"name": "watched", "project": "project.json",
        "records": {"local": {"type": "TestSettings", "count": 1}},
        "objects": [
            {"name": "Gate", "components": [{"type": "Guarded", "limit": )" +
           std::to_string(limit) + R"(}]},
            {"name": "Setup", "components": [{"type": "TestInstaller", "announcer": "Speaker"}]},
            {"name": "Speaker", "components": [{"type": "Announcer", "startValue": 3}]},
            {"name": "Ear", "components": [{"type": "Listener"}]}]})";
}

// A scene and its project on disk, played by a runtime that a reload watches, on a clock of the
// test's own.
class SceneReloadTest : public ::testing::Test, public engine::SceneReload::Host {
protected:
    // The order matters: both files must exist before the scene loads, and the time is read before
    // the load, so that an edit made during it counts as newer than what was read.
    SceneReloadTest() {
        Write("project.json", Project(2));
        Write("scene.json", Scene(3));
        const auto readSince = engine::SceneReload::FileClockNow();
        running->LoadScene(dir.Path() / "scene.json");
        reload.Watch(*running, now, readSince);
    }

    // Writes `name` as though just now (still being written, as far as a look can tell), or, when
    // `settled`, a while ago.
    void Write(const std::string& name, const std::string& text, bool settled = false) {
        // The temporary stream is closed by the end of this statement; were it still open when the
        // stamp is set below, its last flush would overwrite the stamp.
        std::ofstream(dir.Path() / name) << text;
        // (Set to the clock's nanosecond, which the file system's own stamps are coarser than.)
        const auto at = engine::SceneReload::FileClockNow() -
                        (settled ? std::chrono::seconds(1) : std::chrono::seconds(0));
        std::filesystem::last_write_time(dir.Path() / name, at);
    }
    // `looks` of the watch a poll interval apart, each followed by a frame; whether one swapped.
    bool Looks(int looks) {
        bool swapped = false;
        for (int i = 0; i < looks; ++i) {
            now += engine::SceneWatch::POLL_INTERVAL;
            // Poll stands on the left of the ||, so it still runs on the looks after a swap. It
            // may replace `running`, in which case the step below already plays the new world.
            swapped = reload.Poll(running, now) || swapped;
            running->Step(1.0 / 60.0);
        }
        return swapped;
    }
    int Limit() { return running->world().scene().Find("Gate")->GetComponent<Guarded>()->limit; }
    int Tuning() {
        return static_cast<TestSettings*>(running->sceneDocument()->FindRecord("tuning"))->count;
    }

    void Prepare(engine::Runtime&) override { ++prepared; }
    // Both pointers are kept to be compared as addresses; a runtime that was left should not be
    // reached through `left`.
    void Leaving(engine::Runtime& r) override { left = &r; }
    void Swapped(engine::Runtime& r) override { swappedTo = &r; }

    // The members are built in this order, and `reload` takes the directory's path, this host and
    // `err`, so it has to stay below `dir` and `err`.
    testing_support::TempDir dir;
    std::unique_ptr<engine::Runtime> running =
        std::make_unique<engine::Runtime>(testing_support::TestRegistry());
    std::ostringstream err;
    engine::SceneReload reload{testing_support::TestRegistry(), dir.Path() / "scene.json", *this,
                               err};
    Clock::time_point now{};
    int prepared = 0;
    engine::Runtime* left = nullptr;
    engine::Runtime* swappedTo = nullptr;
};

TEST_F(SceneReloadTest, AnEditOfTheSceneOrItsProjectRebuildsTheWorldOnceTheFileStandsStill) {
    ASSERT_EQ(reload.watch().files().size(), 2u);
    EXPECT_FALSE(Looks(4)) << "nothing changed";
    running->Step(1.0 / 60.0);
    const int frames = running->world().time().frameCount();
    engine::Runtime* before = running.get();

    Write("scene.json", Scene(5));
    EXPECT_FALSE(Looks(1)) << "a file just written may be half-written: one more look first";
    EXPECT_EQ(Limit(), 3);
    EXPECT_TRUE(Looks(1)) << "half a second after the edit";
    EXPECT_EQ(Limit(), 5);
    EXPECT_EQ(left, before);
    EXPECT_EQ(swappedTo, running.get());
    // Each look steps one frame, the first in the old world and the second in the rebuilt one, so
    // the count reaches frames + 2 only if the new world takes over the old one's count.
    EXPECT_EQ(running->world().time().frameCount(), frames + 2) << "the clocks go on";
    EXPECT_EQ(engine::Scene::Active(), &running->world().scene());
    EXPECT_NE(err.str().find("reloaded"), std::string::npos) << err.str();

    Write("project.json", Project(9));
    EXPECT_TRUE(Looks(2));
    EXPECT_EQ(Tuning(), 9);

    // The second write falls between two looks and starts the wait anew: limit 6 is never played,
    // and 7 comes in on the second look after the last write.
    Write("scene.json", Scene(6));
    EXPECT_FALSE(Looks(1));
    Write("scene.json", Scene(7));
    EXPECT_FALSE(Looks(1)) << "still being written";
    EXPECT_TRUE(Looks(1));
    EXPECT_EQ(Limit(), 7);
    EXPECT_TRUE(reload.errors().empty());

    Write("scene.json", Scene(8), true);
    EXPECT_TRUE(Looks(1)) << "a file written a while before the look is taken at once";
    EXPECT_EQ(Limit(), 8);
}

TEST_F(SceneReloadTest, AnEditMadeWhileTheWorldWasLoadingIsNotMissed) {
    const auto readSince = engine::SceneReload::FileClockNow();
    running->LoadScene(dir.Path() / "scene.json");
    // Written after the load but before the watch starts: the world holds 3 and the file 4, and
    // only `readSince` tells the watch that the file is newer than the world.
    Write("scene.json", Scene(4));
    reload.Watch(*running, now, readSince);
    EXPECT_TRUE(Looks(2));
    EXPECT_EQ(Limit(), 4);
    EXPECT_FALSE(Looks(4)) << "and taken once";
}

TEST_F(SceneReloadTest, ValuesSetForTheRunAreSetAgainInTheRebuiltWorld) {
    engine::scene::DataOverrides overrides(
        {engine::scene::DataOverride::Parse("records.local.count=5")});
    // The overrides must be provided before the load that is to apply them, hence the second
    // LoadScene. The file gives the local record a count of 1, also after the edit below, so a 5
    // can only come from the override.
    running->world().Provide<engine::scene::DataOverrides>(&overrides);
    running->LoadScene(dir.Path() / "scene.json");
    const auto local = [this] {
        return static_cast<TestSettings*>(running->sceneDocument()->FindRecord("local"))->count;
    };
    ASSERT_EQ(local(), 5);
    Write("scene.json", Scene(4));
    ASSERT_TRUE(Looks(2));
    EXPECT_EQ(Limit(), 4);
    EXPECT_EQ(local(), 5);
}

TEST_F(SceneReloadTest, ABrokenEditShowsItsErrorsOnceAndTheLastGoodWorldPlaysOnUntilTheFix) {
    // One text is cut off after 60 characters and is no longer JSON; the other is sound JSON that
    // a component's check turns down.
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"half-written", Scene(5).substr(0, 60), "scene.json"},
        {"fails the check", Scene(-1), "objects[0].components[0].limit: must not be negative"},
    };
    int good = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the search below sees only what this edit printed.
        err.str("");
        engine::Runtime* before = running.get();
        Write("scene.json", c.text);
        // Six looks give the broken file several chances to be tried and reported again.
        EXPECT_FALSE(Looks(6));
        EXPECT_EQ(running.get(), before);
        EXPECT_EQ(Limit(), good);
        ASSERT_FALSE(reload.errors().empty());
        EXPECT_NE(reload.errors()[0].find(c.error), std::string::npos) << reload.errors()[0];
        EXPECT_NE(reload.errors()[0].find("scene.json"), std::string::npos);
        const std::string said = err.str();
        EXPECT_EQ(said.find("does not load"), said.rfind("does not load")) << "once a change";

        // The limit goes from 3 to 4 in the first case and to 5 in the second, so each fix differs
        // from the world still playing.
        Write("scene.json", Scene(++good));
        EXPECT_TRUE(Looks(2));
        EXPECT_EQ(Limit(), good);
        EXPECT_TRUE(reload.errors().empty());
    }
}

TEST_F(SceneReloadTest, AHundredReloadsLeaveTheWorldAndTheHeapAsTheyWere) {
    const auto counts = [this] {
        const engine::Scene& scene = running->world().scene();
        return std::to_string(scene.objectCount()) + " objects, " +
               std::to_string(scene.activeComponentCount()) + " active components, " +
               std::to_string(running->sceneDocument()->records().size()) + " records";
    };
    // Taking i modulo 7 gives neighbouring rounds different limits, also from 6 back to 0 and from
    // the warm-up's last 4 to the first 0, so the Limit check proves a swap each time. A failed
    // ASSERT in here leaves only the lambda, not the test.
    const auto reloadOnce = [this](int i) {
        Write("scene.json", Scene(i % 7));
        ASSERT_TRUE(Looks(2));
        ASSERT_EQ(Limit(), i % 7);
        // (What the test's components write of their lives is the test's own record.)
        testing_support::Journal::Clear();
    };
    // Runs before the baseline is measured, so that memory allocated once by the first reloads is
    // not taken for a leak.
    for (int i = 0; i < 5; ++i) {
        reloadOnce(i);
    }
    const std::string first = counts();
    // Swapping with a new stream gives up the old buffer as well as its text; the reloads'
    // messages would otherwise count as heap growth. The same two steps come before the second
    // measurement.
    std::ostringstream().swap(err);
    malloc_trim(0);
    const std::size_t heap = HeapInUse();
    for (int i = 0; i < 100; ++i) {
        reloadOnce(i);
        ASSERT_EQ(counts(), first) << "reload " << i;
    }
    std::ostringstream().swap(err);
    malloc_trim(0);
    // A leak of a few dozen bytes a reload would show over a hundred.
    EXPECT_LT(HeapInUse(), heap + 4096) << "bytes held before: " << heap;
}

}  // namespace
