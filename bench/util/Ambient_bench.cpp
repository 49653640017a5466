/*
 * Measures the time and the heap allocations of a frame in a world of looping ambient motions, at
 * 100 and 1000 movers. Movers writes the world as scene text, and each benchmark loads it into a
 * runtime of its own and steps it 120 frames before it reads the allocation count. One then times
 * whole runtime steps, the other the tween runner's step by itself; both hand the growth of the
 * count to Report. The warm-up must come before that first reading, or loading would be counted as
 * frame work.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "engine/tween/TweenRunner.h"
#include "game/composition/GameTypes.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// `count` ambient movers in a row, a third each bobbing on y, patrolling three points and spinning
// about y, with short swings so that completions and restarts happen every few frames.
std::string Movers(int count) {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = "Mover " + std::to_string(i);
        // Rows of 40 along x, one unit apart: mover 85 stands at x 5, z 2.
        const float x = static_cast<float>(i % 40);
        const float z = static_cast<float>(i / 40);
        nlohmann::json mover = {{"name", name}, {"position", {x, 0, z}}};
        // The kinds take turns, so 100 movers are 34 bobbing, 33 patrolling and 33 spinning.
        switch (i % 3) {
            case 0:
                // The outermost braces make an array of one component; without them the pairs
                // would become a plain object.
                mover["components"] = {{{"type", "MoveInPlaceOnAxis"},
                                        {"trans", name},
                                        {"speed", 1.0 + 0.01 * (i % 7)},
                                        {"moveDistance", 0.1},
                                        {"axis", "y"},
                                        {"ease", "InOutSine"}}};
                break;
            case 1:
                mover["children"] = {{{"name", "A"}, {"position", {0.3, 0, 0}}},
                                     {{"name", "B"}, {"position", {0, 0, 0.3}}},
                                     {{"name", "C"}, {"position", {-0.3, 0, 0}}}};
                // The points are named by path under this mover's own name, since every patroller
                // has children called A, B and C.
                mover["components"] = {
                    {{"type", "MoveTowardPositions"},
                     {"trans", name},
                     {"speed", 2},
                     {"ease", "Linear"},
                     {"positionTransforms", {name + "/A", name + "/B", name + "/C"}}}};
                break;
            default:
                mover["components"] = {{{"type", "RotateInPlaceOnAxis"},
                                        {"trans", name},
                                        {"speed", 90},
                                        {"axis", "y"}}};
                break;
        }
        objects.push_back(mover);
    }
    // A single pair whose first item is a string becomes an object, here with the key "objects".
    return nlohmann::json{{"objects", objects}}.dump();
}

void Report(benchmark::State& state, long allocations) {
    // An average over the timed frames: 50 allocations in 1000 frames show as 0.05, so rare ones
    // still appear.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Whole frames of a world that holds only the movers: their tweens, completions and restarts.
void BM_AmbientMoversFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(Movers(static_cast<int>(state.range(0))), "movers.json", ".");
    for (int i = 0; i < 120; ++i) {
        runtime.Step(FRAME);  // warm: every mover has completed and restarted at least once
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step(FRAME);
    }
    Report(state, bench_support::Allocations() - before);
}
BENCHMARK(BM_AmbientMoversFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tweens step alone for the same movers, frame time held at 1/60 s.
void BM_AmbientMoversTweenStep(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime(GameRegistry());
    runtime.LoadSceneText(Movers(static_cast<int>(state.range(0))), "movers.json", ".");
    for (int i = 0; i < 120; ++i) {
        runtime.Step(FRAME);
    }
    // Looked up once, outside the timed loop.
    auto& tweens = runtime.world().Service<engine::tween::TweenRunner>();
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        tweens.Step(runtime.world());
    }
    // The difference is taken before Report runs, so adding the counter's entry is not counted.
    Report(state, bench_support::Allocations() - before);
}
BENCHMARK(BM_AmbientMoversTweenStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
