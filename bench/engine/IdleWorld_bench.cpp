#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/scene/ComposedScene.h"
#include "game/composition/GameTypes.h"

// How the frame of a world where nothing happens grows with the world: the miner standing still
// on the first island of the shipped world, of the world with eight times its rocks (the extra
// ones in rows on the sea beside the first island) and of the shipped world with 400 more rocks
// far out of view. What stands still should cost next to nothing.
namespace {

enum class Extra { None, EightTimesTheRocks, FourHundredOutOfView };

std::string IdleWorld(Extra extra) {
    nlohmann::json scene =
        engine::scene::ComposedScene::FromFile(GEM_ASSETS_DIR "/scenes/main.json").json;
    int shipped = 0;
    for (const auto& o : scene["objects"]) {
        if (o["name"].get<std::string>().rfind("Rocks", 0) == 0) {
            shipped += static_cast<int>(o["children"].size());
        }
    }
    const int more = extra == Extra::EightTimesTheRocks     ? 7 * shipped
                     : extra == Extra::FourHundredOutOfView ? 400
                                                            : 0;
    // Out of view: a field of rocks 500 units off; beside: rows just south of the first island.
    const float x0 = extra == Extra::FourHundredOutOfView ? 500.0f : -30.0f;
    const float z0 = extra == Extra::FourHundredOutOfView ? 500.0f : -40.0f;
    nlohmann::json rocks = {{"name", "Rocks More"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < more; ++i) {
        rocks["children"].push_back(
            {{"template", "rockJSP"},
             {"name", "Rock More " + std::to_string(i)},
             {"position", {x0 + 6.0f * static_cast<float>(i % 20), 0, z0 - 6.0f * (i / 20)}}});
    }
    scene["objects"].push_back(rocks);
    return scene.dump();
}

void BM_IdleFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() / "gemisles-idle-bench");
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(IdleWorld(static_cast<Extra>(state.range(0))), "main.json",
                          GEM_ASSETS_DIR "/scenes");
    // Past the start: the first hint, the labels' pop-ins and the camera's settling.
    for (int i = 0; i < 600; ++i) {
        runtime.Step(1.0 / 60.0);
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    state.counters["allocs/frame"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
    engine::DataDirectory::ClearOverride();
}
BENCHMARK(BM_IdleFrame)
    ->ArgName("world")
    ->Arg(static_cast<int>(Extra::None))
    ->Arg(static_cast<int>(Extra::EightTimesTheRocks))
    ->Arg(static_cast<int>(Extra::FourHundredOutOfView))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
