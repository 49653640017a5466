#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComposedScene.h"
#include "game/backpack/Pool.h"
#include "game/composition/GameTypes.h"
#include "game/mining/MineStoneLootSpawner.h"
#include "game/player/PlayerAnimationManager.h"

namespace {

// The default world with `rocks` rocks in all: the five of the first island and more of the first
// kind in rows beyond it.
std::string MiningWorld(int rocks) {
    nlohmann::json scene =
        engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
    for (auto& o : scene["objects"]) {
        if (o["name"] == "Rocks") {
            for (int i = static_cast<int>(o["children"].size()); i < rocks; ++i) {
                o["children"].push_back({{"template", "rockJSP"},
                                         {"name", "Rock " + std::to_string(i)},
                                         {"position", {-30 + 6 * (i % 10), 0, 20 + 6 * (i / 10)}}});
            }
        }
    }
    return scene.dump();
}

// Frames of logic and contacts (no drawing) with 30 rocks and the miner swinging while 300
// stones fly: each iteration is one whole round, every rock throwing 10 stones at once, the
// frames of their flights (0.55 s), and the stones going back to the pool as the magnet would
// take them. Reported per frame, once the pool has made every stone it needs.
void BM_MiningFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                    "gemisles-mining-bench");
    const int rocks = static_cast<int>(state.range(0));
    const int stonesEach = static_cast<int>(state.range(1));
    constexpr int FRAMES = 36;
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(MiningWorld(rocks), "main.json", GEM_ASSETS_DIR "/scenes");
    engine::Scene& scene = runtime.world().scene();
    scene.Find("Miner")->GetComponent<PlayerAnimationManager>()->StartHitting();
    std::vector<MineStoneLootSpawner*> spawners;
    for (engine::Transform* rock : scene.Find("Rocks")->transform().children()) {
        spawners.push_back(rock->gameObject().GetComponent<MineStoneLootSpawner>());
    }
    const std::pair<PoolObjectTag, engine::Transform*> kinds[] = {
        {PoolObjectTag::StoneLoot_JSP, &scene.Find("Pool_StoneLoot_JSP")->transform()},
        {PoolObjectTag::StoneLoot_QRZ, &scene.Find("Pool_StoneLoot_QRZ")->transform()},
        {PoolObjectTag::StoneLoot_LAP, &scene.Find("Pool_StoneLoot_LAP")->transform()}};
    auto round = [&] {
        for (MineStoneLootSpawner* spawner : spawners) {
            spawner->Spawn(stonesEach);
        }
        for (int i = 0; i < FRAMES; ++i) {
            runtime.Step(1.0 / 60.0);
        }
        for (const auto& [kind, group] : kinds) {
            for (engine::Transform* stone : group->children()) {
                if (stone->gameObject().activeSelf()) {
                    Pool::Instance().Return(kind, stone->gameObject());
                }
            }
        }
    };
    round();
    round();
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        round();
    }
    const double frames = static_cast<double>(state.iterations()) * FRAMES;
    state.counters["allocs/frame"] =
        static_cast<double>(bench_support::Allocations() - before) / frames;
    state.counters["us/frame"] =
        benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["stones"] = rocks * stonesEach;
    engine::DataDirectory::ClearOverride();
}
BENCHMARK(BM_MiningFrame)->Args({30, 10})->Args({30, 0})->Unit(benchmark::kMillisecond);

}  // namespace
