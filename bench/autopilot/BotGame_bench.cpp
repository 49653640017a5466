#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "game/autopilot/Autopilot.h"
#include "game/composition/GameTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at),
                     values.end());
    return values[at];
}

// A whole game from a fresh start to the win, played by the autopilot: each frame's logic and
// contacts (the world's step, without the bot's own thinking or any drawing) timed on its own,
// and the game's pace against the wall clock with the bot included, as `gemisles bot` runs it.
// The game saves after every change; its writer thread waits for the disk, the frame does not.
// With TMPDIR on a memory file system the figures leave the disk out.
void BM_BotWholeGame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "gemisles-bot-bench";
    std::vector<double> steps;
    steps.reserve(60'000);
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    long allocations = 0;
    long steadyFrames = 0;
    // Past the first minute of game time every kind of frame has run once: what allocates then
    // is what a steady game allocates.
    long lateAllocations = 0;
    long lateAllocatingFrames = 0;
    int run = 0;
    for (auto _ : state) {
        // A directory of its own each run: the store of a directory once used stays loaded.
        const auto save = dir / std::to_string(run++);
        std::filesystem::remove_all(save);
        engine::DataDirectory::Override(save);
        engine::Runtime runtime(GameRegistry());
        runtime.LoadScene(GEM_ASSETS_DIR "/scenes/main.json");
        Autopilot bot(Autopilot::Options{});
        bot.Begin(runtime);
        steps.clear();
        const auto begun = Clock::now();
        for (;;) {
            runtime.input().BeginFrame();
            if (!bot.BeforeStep(runtime)) {
                break;
            }
            const long before = bench_support::Allocations();
            const auto start = Clock::now();
            runtime.Step(1.0 / 60.0);
            steps.push_back(
                std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            const long made = bench_support::Allocations() - before;
            allocations += made;
            steadyFrames += made == 0 ? 1 : 0;
            if (steps.size() > 60 * 60) {
                lateAllocations += made;
                lateAllocatingFrames += made != 0 ? 1 : 0;
            }
            bot.AfterStep(runtime);
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - begun).count();
        gameSeconds += bot.gameSeconds();
        engine::DataDirectory::ClearOverride();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double frames = static_cast<double>(steps.size());
    double sum = 0.0;
    for (double s : steps) {
        sum += s;
    }
    state.counters["game_min"] = gameSeconds / 60.0 / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    state.counters["step_us_mean"] = frames > 0 ? sum / frames : 0.0;
    state.counters["step_us_p50"] = Percentile(steps, 0.50);
    state.counters["step_us_p99"] = Percentile(steps, 0.99);
    state.counters["step_us_max"] = Percentile(steps, 1.0);
    state.counters["frames_without_alloc_%"] =
        frames > 0 ? 100.0 * static_cast<double>(steadyFrames) /
                         (frames * static_cast<double>(state.iterations()))
                   : 0.0;
    state.counters["allocating_frames_after_1min"] =
        static_cast<double>(lateAllocatingFrames) / static_cast<double>(state.iterations());
    state.counters["allocs_after_1min"] =
        static_cast<double>(lateAllocations) / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BotWholeGame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
