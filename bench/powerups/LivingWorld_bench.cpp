#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/tween/TweenRunner.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"
#include "game/powerups/AdManager_Fake.h"

namespace {

// Saved progress of the benchmark's own: both gates paid, a level that unlocks every rock.
struct OpenedWorldProgress {
    OpenedWorldProgress() {
        engine::Log::SetConsoleEnabled(false);
        engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                        "gemisles-living-world-bench");
        PreferenceStore& store = PreferenceStore::Instance();
        store.SetInt("BridgeOneRem", 0);
        store.SetInt("BridgeTwoRem", 0);
        store.SetInt("Lvl", 5);
        store.Save();
    }
    ~OpenedWorldProgress() { engine::DataDirectory::ClearOverride(); }
};

// The default world with both pickups out at once and power-ups that never run out, the
// decorations of every island `copies` times over (the copies side by side out at sea, moving
// all the same).
std::string LivingWorld(int copies) {
    std::ifstream in(GEM_ASSETS_DIR "/scenes/main.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    auto& loot = scene["records"]["lootSpawnSettings"];
    loot["LongAxeRespawnTime"] = 0;
    loot["GoldAxeLootRespawnTime_Seconnds"] = 0;
    loot["LootEffectTime_Seconnds"] = 1e9;
    nlohmann::json decor = nlohmann::json::array();
    for (auto& o : scene["objects"]) {
        if (o["name"].get<std::string>().rfind("Decor", 0) == 0) {
            decor.push_back(o);
        }
        if (o["name"] == "Miner") {
            o["position"] = {24, 0.05, 13};
        }
    }
    for (int k = 1; k < copies; ++k) {
        for (nlohmann::json o : decor) {
            o["name"] = o["name"].get<std::string>() + " copy " + std::to_string(k);
            const nlohmann::json p = o.value("position", nlohmann::json{0, 0, 0});
            o["position"] = {p[0].get<float>() - 60.0f * static_cast<float>(k), p[1], p[2]};
            scene["objects"].push_back(o);
        }
    }
    return scene.dump();
}

// Frames of logic and contacts (no drawing) of the whole opened world: the miner walking a small
// circle on the third island with the long and gold pickaxes running, both pickups out, every
// ambient mover of the islands going (times `copies`).
void BM_LivingWorldFrame(benchmark::State& state) {
    OpenedWorldProgress progress;
    const int copies = static_cast<int>(state.range(0));
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(LivingWorld(copies), "main.json", GEM_ASSETS_DIR "/scenes");
    engine::Scene& scene = runtime.world().scene();
    auto& ad = *scene.Find("Advert")->GetComponent<AdManager_Fake>();
    ad.OnLootAdFinish.Raise(LootType::longAxe);
    ad.OnLootAdFinish.Raise(LootType::goldAxe);
    int frame = 0;
    auto step = [&] {
        const float a = 5.0f * static_cast<float>(frame++) / 60.0f;
        runtime.input().SetStick({std::cos(a), std::sin(a)});
        runtime.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 600; ++i) {
        step();
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        step();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] =
        static_cast<double>(bench_support::Allocations() - before) / frames;
    state.counters["us/frame"] =
        benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["tweens"] =
        static_cast<double>(runtime.world().Service<engine::tween::TweenRunner>().ActiveCount());
}
BENCHMARK(BM_LivingWorldFrame)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
