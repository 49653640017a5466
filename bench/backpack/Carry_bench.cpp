#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComposedScene.h"
#include "game/backpack/BackpackManager.h"
#include "game/backpack/BackpackRockManager.h"
#include "game/backpack/PlayerStoneCollectingManager.h"
#include "game/backpack/Pool.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"

namespace {

// The default world with room for every stone, `shown` stones saved as carried (two fifths JSP,
// the rest QRZ and LAP alike) and the magnet pulling at `pullSpeed` metres a second.
std::string CarryWorld(int shown, float pullSpeed) {
    PreferenceStore& store = PreferenceStore::Instance();
    store.SetInt("BackpackUpLvl", 0);
    store.SetInt("JSP", shown * 2 / 5);
    store.SetInt("QRZ", (shown - shown * 2 / 5) / 2);
    store.SetInt("LAP", shown - shown * 2 / 5 - (shown - shown * 2 / 5) / 2);
    store.Save();
    nlohmann::json scene =
        engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
    scene["records"]["backpackSettings"]["StartingCapacity"] = 100000;
    for (auto& o : scene["objects"]) {
        if (o.value("name", std::string()) == "Miner") {
            for (auto& c : o["components"]) {
                if (c.value("type", std::string()) == "PlayerStoneCollectingManager") {
                    c["reachPlayerSpeed"] = pullSpeed;
                }
            }
        }
    }
    return scene.dump();
}

// Saved progress of the benchmarks' own, from before the runtime starts until it has gone.
struct BenchDataDirectory {
    BenchDataDirectory() {
        engine::Log::SetConsoleEnabled(false);
        engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                        "gemisles-carry-bench");
    }
    ~BenchDataDirectory() { engine::DataDirectory::ClearOverride(); }
};

struct CarryRun {
    BenchDataDirectory dataDirectory;
    engine::Runtime runtime{GameRegistry()};

    explicit CarryRun(int shown, float pullSpeed = 10.0f) {
        runtime.LoadSceneText(CarryWorld(shown, pullSpeed), "main.json", GEM_ASSETS_DIR "/scenes");
    }

    template <class T>
    T& OnMiner() {
        return *runtime.world().scene().Find("Miner")->GetComponent<T>();
    }
};

// Frames of logic and contacts (no drawing) while the magnet pulls `pulled` stones and the miner
// carries `shown` on its back. The stones lie on the ground around the miner, inside the magnet,
// as a rock's burst leaves them; the pull is slowed so that none arrives during the run and every
// frame has them all in flight (each frame's pull step costs the same at any speed). Reported per
// frame after ten seconds of pulling, by when the broadphase's traversal stack has grown to the
// depth the pile needs.
void BM_CarryFrame(benchmark::State& state) {
    const int pulled = static_cast<int>(state.range(0));
    const int shown = static_cast<int>(state.range(1));
    CarryRun run(shown, 0.02f);
    const glm::vec3 miner = run.runtime.world().scene().Find("Miner")->transform().position();
    const PoolObjectTag kinds[] = {PoolObjectTag::StoneLoot_JSP, PoolObjectTag::StoneLoot_QRZ,
                                   PoolObjectTag::StoneLoot_LAP};
    for (int i = 0; i < pulled; ++i) {
        // A sunflower spiral over the ring from 0.9 to 2.4 m: evenly spread, as bursts scatter.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(pulled);
        const float radius = std::sqrt(0.81f + t * (5.76f - 0.81f));
        const float angle = 2.39996f * static_cast<float>(i);
        engine::SceneObject& stone = Pool::Instance().Get(kinds[i % 3]);
        stone.transform().SetPosition(
            miner + glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle)));
        stone.SetActive(true);
    }
    for (int i = 0; i < 600; ++i) {
        run.runtime.Step(1.0 / 60.0);
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        run.runtime.Step(1.0 / 60.0);
    }
    state.counters["allocs/frame"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["pulling"] = run.OnMiner<PlayerStoneCollectingManager>().runningMoves();
    state.counters["shownOnBack"] = shown;
}
BENCHMARK(BM_CarryFrame)->Args({300, 100})->Iterations(1200)->Unit(benchmark::kMicrosecond);

// One stone handed to the backpack and one taken out (by a sale, say) with `shown` on the back:
// each counts, saves the store and lays out every shown stone again. The two saves dominate.
void BM_StoneInAndOut(benchmark::State& state) {
    CarryRun run(static_cast<int>(state.range(0)));
    BackpackManager& backpack =
        *run.runtime.world().scene().Find("Game")->GetComponent<BackpackManager>();
    auto inAndOut = [&] {
        engine::SceneObject& stone = Pool::Instance().Get(PoolObjectTag::StoneLoot_JSP);
        stone.SetActive(true);
        backpack.AddNewStoneLoot(stone);
        backpack.RemoveStone(StoneType::JSP, 1);
    };
    for (int i = 0; i < 10; ++i) {
        inAndOut();
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        inAndOut();
    }
    state.counters["allocs/stone"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_StoneInAndOut)->Arg(100)->Unit(benchmark::kMicrosecond);

// The display's share of the same: one more stone shown and one taken back, each followed by the
// layout of every shown stone, with `shown` on the back.
void BM_DisplayInAndOut(benchmark::State& state) {
    CarryRun run(static_cast<int>(state.range(0)));
    BackpackRockManager& display = run.OnMiner<BackpackRockManager>();
    auto inAndOut = [&] {
        display.BackpackManager_OnStoneAddedToBackpack(StoneType::QRZ);
        display.BackpackManager_OnStoneRemovedFromBackpack(StoneType::QRZ);
    };
    // The pool hands out its idle copies in turn: warm once each has hung under the anchor.
    for (int i = 0; i < 64; ++i) {
        inAndOut();
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        inAndOut();
    }
    state.counters["allocs/stone"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_DisplayInAndOut)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
