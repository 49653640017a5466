#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "game/autopilot/GameInvariants.h"
#include "game/composition/GameTypes.h"

namespace {

// Saved progress of the benchmark's own, from before the runtime starts until it has gone.
struct BenchDataDirectory {
    BenchDataDirectory() {
        engine::Log::SetConsoleEnabled(false);
        engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                        "gemisles-invariants-bench");
    }
    ~BenchDataDirectory() { engine::DataDirectory::ClearOverride(); }
};

// One frame's checks, without the frame, in the default world a second after its start:
// what --invariants adds to every frame of a run in which the store file has not changed.
void BM_InvariantsFrameCheck(benchmark::State& state) {
    BenchDataDirectory dataDirectory;
    GameInvariants checks;
    engine::Runtime runtime{GameRegistry()};
    runtime.LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
    checks.Begin(runtime);
    for (int i = 0; i < 60; ++i) {
        runtime.Step(1.0 / 60.0);
        checks.AfterStep(runtime);
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        checks.AfterStep(runtime);
    }
    state.counters["allocs/check"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_InvariantsFrameCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
