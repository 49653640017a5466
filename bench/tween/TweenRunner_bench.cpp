/*
 * Times TweenRunner::Step over 1,000 endless tweens, first with one kind of move and then with
 * four kinds mixed. Both benchmarks build a Field and start their tweens untimed, read the
 * allocation count, loop over Step and hand the difference to Report. Step is called directly on
 * the runner, so no other work of a frame is in the timing.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"

namespace {

using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::RotateMode;
using engine::tween::TweenRunner;

constexpr int TWEENS = 1000;

// A world of objects with one endless tween each, stepped at 60 frames a second.
struct Field {
    // Declared first, so destroyed last: the runner's tweens and the pointers in objects refer to
    // transforms it holds.
    engine::World world;
    TweenRunner runner;
    std::vector<engine::Transform*> objects;
    // Sized once in the constructor and not resized after, since the tweens of BM_AmbientMix keep
    // references to its elements.
    std::vector<glm::vec2> offsets;

    Field() : offsets(TWEENS, glm::vec2(0.0f)) {
        for (int i = 0; i < TWEENS; ++i) {
            objects.push_back(&world.scene().CreateObject("object").transform());
        }
        // Begun once and not again in the timed loops, so the frame time stays at 1/60 s.
        world.time().BeginFrame(1.0 / 60.0);
    }
};

void Report(benchmark::State& state, long allocationsWhileStepping) {
    // Seconds per tween: the rate multiplies TWEENS by the iterations, and the inversion turns
    // tweens a second into its reciprocal. A step of 50 us reads as 50 ns.
    state.counters["per_tween"] = benchmark::Counter(
        TWEENS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationsWhileStepping) / static_cast<double>(state.iterations());
}

// 1,000 eased moves swinging back and forth, the default out-quad ease.
void BM_LocalMoves(benchmark::State& state) {
    Field field;
    for (int i = 0; i < TWEENS; ++i) {
        // Heights run from 1 to 7 and durations from 0.5 to 1.499 s, which spreads the turns over
        // many frames.
        field.runner.LocalMove(*field.objects[i], {0, 1 + i % 7, 0}, 0.5f + 0.001f * i)
            .SetLoops(-1, LoopType::Yoyo);
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        field.runner.Step(field.world);
    }
    Report(state, bench_support::Allocations() - before);
}
BENCHMARK(BM_LocalMoves);

// 1,000 tweens of the ambient mix: speed-based bobbing, spins about the local axis, scrolling
// texture offsets through a setter, pulsing scales, with assorted eases.
void BM_AmbientMix(benchmark::State& state) {
    Field field;
    for (int i = 0; i < TWEENS; ++i) {
        engine::Transform& t = *field.objects[i];
        switch (i % 4) {
            case 0:
                // Speed-based, so 1.5 is units a second and not a duration: 2 units take about
                // 1.33 s.
                field.runner.LocalMove(t, {0, 2, 0}, 1.5f)
                    .SetSpeedBased()
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                field.runner.LocalRotate(t, {0, 360, 0}, 90, RotateMode::LocalAxisAdd)
                    .SetSpeedBased()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1);
                break;
            case 2: {
                // The lambdas capture the vector's element through this reference, so they stay
                // valid after the block ends.
                glm::vec2& offset = field.offsets[i];
                field.runner
                    .ToVector2([&offset] { return offset; },
                               [&offset](const glm::vec2& v) { offset = v; }, {0, -1}, 0.25f)
                    .SetSpeedBased()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1);
                break;
            }
            default:
                field.runner.Scale(t, 1.2f, 0.4f)
                    .SetEase(Ease::OutElastic)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        field.runner.Step(field.world);
    }
    Report(state, bench_support::Allocations() - before);
}
BENCHMARK(BM_AmbientMix);

}  // namespace
