#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"

namespace {

// One headless frame of the default scene while the miner walks around the island (the stick
// turns a quarter every two seconds, so the miner also slides along the island's edge).
void BM_HeadlessFrameWhileWalking(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() / "gemisles-bench");
    engine::Runtime runtime(GameRegistry());
    runtime.LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    const glm::vec2 sticks[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Warm up: every path of the walk has run once before counting.
    long frame = 0;
    auto step = [&] {
        runtime.input().SetStick(sticks[(frame / 120) % 4]);
        runtime.Step(1.0 / 60.0);
        ++frame;
    };
    for (int i = 0; i < 600; ++i) {
        step();
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        step();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench_support::Allocations() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrameWhileWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
