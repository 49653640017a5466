#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComposedScene.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"
#include "game/trade/ExpandCollisionManager.h"

namespace {

// Saved progress of the benchmarks' own, from before the runtime starts until it has gone: the
// balance and both gates' prices left as given, nothing carried.
struct BenchProgress {
    BenchProgress(int coins, int price) {
        engine::Log::SetConsoleEnabled(false);
        engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                        "gemisles-gate-bench");
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("COIN", coins);
        store.SetInt("BridgeOneRem", price);
        store.SetInt("BridgeTwoRem", price);
        store.SetInt("JSP", 0);
        store.Save();
    }
    ~BenchProgress() { engine::DataDirectory::ClearOverride(); }
};

// The shipped three-island world, the miner starting where `patch` puts it.
std::string World(const std::function<void(nlohmann::json&)>& patch) {
    nlohmann::json scene =
        engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
    patch(scene);
    return scene.dump();
}

void PlaceMiner(nlohmann::json& scene, nlohmann::json position) {
    for (auto& o : scene["objects"]) {
        if (o["name"] == "Miner") {
            o["position"] = std::move(position);
        }
    }
}

void Report(benchmark::State& state, long allocationsBefore) {
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(bench_support::Allocations() - allocationsBefore) / frames;
    state.counters["us/frame"] =
        benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Frames of the whole world (logic and contacts, no drawing) with the first gate's payment at
// full speed: the pause below a frame, so one step of 2 coins every frame, each moving the label,
// the balance, the HUD and the coins and price staged for the next write.
void BM_GatePaymentFrame(benchmark::State& state) {
    BenchProgress progress(1'000'000'000, 1'000'000'000);
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(World([](nlohmann::json&) {}), "main.json", GEM_ASSETS_DIR "/scenes");
    engine::Scene& scene = runtime.world().scene();
    scene.Find("Gate 0-1")->GetComponent<ExpandCollisionManager>()->PlayerEntered();
    // The 99 single steps that bring the pause down, and some at full speed.
    for (int i = 0; i < 600; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    Report(state, before);
}
BENCHMARK(BM_GatePaymentFrame)->Unit(benchmark::kMicrosecond);

// Frames of the whole three-island world (logic and contacts, no drawing) with the miner at the
// first island's first rock, swinging, the rock emptying and coming back, stones flying out and
// the magnet pulling them into a backpack with room for all; both gates closed.
void BM_ThreeIslandsMiningFrame(benchmark::State& state) {
    BenchProgress progress(0, 150);
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(World([](nlohmann::json& scene) {
                              scene["records"]["backpackSettings"]["StartingCapacity"] = 100000;
                              PlaceMiner(scene, {5, 0.05, 1.9});
                          }),
                          "main.json", GEM_ASSETS_DIR "/scenes");
    for (int i = 0; i < 120; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    Report(state, before);
}
BENCHMARK(BM_ThreeIslandsMiningFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
