#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <glm/vec2.hpp>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"
#include "game/persistence/PreferenceStore.h"
#include "game/trade/EconomyManager.h"
#include "game/ui/NextGoalArrow.h"

namespace {

constexpr double STEP = 1.0 / 60.0;

// Frames of the default world (logic and contacts, no drawing) while the miner walks in circles
// and the arrow at its feet points to the shop, turning every frame. With range 1 the coins
// change every frame too (by 0 and back), so that the goal is chosen again in every frame.
// Reports the allocations per frame and the goal chosen.
void BM_ArrowFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                    "gemisles-arrow-bench");
    PreferenceStore& store = PreferenceStore::Instance();
    store.SetInt("COIN", 60);
    store.Save();
    engine::Runtime runtime(GameRegistry());
    runtime.LoadScene(std::filesystem::path(GEM_ASSETS_DIR) / "scenes" / "main.json");
    engine::Scene& scene = runtime.world().scene();
    auto& economy = *scene.Find("Game")->GetComponent<EconomyManager>();
    auto& arrow = *scene.Find("Next Goal Arrow")->GetComponent<NextGoalArrow>();
    const bool churn = state.range(0) == 1;
    int frame = 0;
    const auto step = [&] {
        const double angle = 0.1 * frame++;
        runtime.input().SetStick(glm::vec2(std::cos(angle), std::sin(angle)));
        if (churn) {
            economy.IncreaseCoins(0);
        }
        runtime.Step(STEP);
    };
    for (int i = 0; i < 300; ++i) {
        step();
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        step();
    }
    state.counters["allocs/frame"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["shopGoal"] = arrow.goal() == NextGoalArrow::Goal::Shop ? 1 : 0;
    engine::DataDirectory::ClearOverride();
}
BENCHMARK(BM_ArrowFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
