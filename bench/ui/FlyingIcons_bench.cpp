#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "game/composition/GameTypes.h"
#include "game/ui/FlyingIcons.h"

namespace {

constexpr glm::ivec2 SIZE{540, 1170};
constexpr double STEP = 1.0 / 60.0;

// The default world stepped headless on a phone held upright with the HUD painted, while a stone
// and a coin are sent to their counters every frame: the pool is always busy, icons launch, land,
// punch their counters and are skipped when none is free. Once warm nothing allocates.
void BM_IconsFlyingEveryFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() / "gemisles-fly-bench");
    engine::Runtime runtime(GameRegistry());
    engine::ScreenOverlay overlay;
    engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    runtime.input().SetScreenSize(SIZE);
    runtime.world().Provide<engine::ScreenOverlay>(&overlay);
    runtime.world().Provide<engine::FontAtlas>(&font);
    runtime.LoadScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json");
    auto& flying = *runtime.world().scene().Find("Flying Icons")->GetComponent<FlyingIcons>();
    auto frame = [&](int i) {
        flying.BackpackManager_OnStoneAddedToBackpack(static_cast<StoneType>(i % 3));
        flying.EconomyManager_OnCoinSource(2);
        runtime.Step(STEP);
        overlay.Clear();
    };
    // Warm: every icon has flown and the lists have held their longest lengths.
    for (int i = 0; i < 120; ++i) {
        frame(i);
    }
    int i = 0;
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        frame(i++);
    }
    state.counters["allocs/frame"] = static_cast<double>(bench_support::Allocations() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["inFlight"] = flying.InFlight();
}
BENCHMARK(BM_IconsFlyingEveryFrame);

}  // namespace
