#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineTypes.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/ParticleDrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/gl/Gl.h"

namespace {

constexpr glm::ivec2 SIZE{1280, 720};
constexpr int SYSTEMS = 30;

// The hit bursts of 30 rocks on an island, 12 chips each, every one replayed twice within its
// lifetime so that all are always in flight: what the screen shows while the world is mined.
std::string Bursts(bool withView) {
    using nlohmann::json;
    json objects = json::array();
    if (withView) {
        objects.push_back({{"name", "Sun"},
                           {"rotation", {50, 30, 0}},
                           {"components", {{{"type", "DirectionalLight"}}}}});
        objects.push_back({{"name", "Camera"},
                           {"tag", "MainCamera"},
                           {"position", {0, 16, -16}},
                           {"rotation", {45, 0, 0}},
                           {"components", {{{"type", "Camera"}, {"fieldOfView", 50}}}}});
        objects.push_back(
            {{"name", "Island"},
             {"components",
              {{{"type", "MeshFilter"}, {"shape", "island"}, {"size", {30, 3, 24}}, {"seed", 1}},
               {{"type", "MeshRenderer"}}}}});
    }
    for (int i = 0; i < SYSTEMS; ++i) {
        objects.push_back({{"name", "Burst " + std::to_string(i)},
                           {"position", {(i % 6) * 4 - 10, 1, (i / 6) * 4 - 8}},
                           {"components",
                            {{{"type", "ParticleSystem"},
                              {"burstCount", 12},
                              {"lifetime", 1},
                              {"startSpeed", 4},
                              {"spreadAngle", 40},
                              {"gravity", 12},
                              {"startSize", 0.25},
                              {"endSize", 0.05},
                              {"startColor", {0.95, 0.8, 0.45, 1}},
                              {"endColor", {0.6, 0.5, 0.4, 1}},
                              {"shape", i % 2 == 0 ? "box" : "gem"}},
                             {{"type", "BurstRepeater"}, {"interval", 0.5 + 0.01 * i}}}}});
    }
    return json{{"objects", objects}}.dump();
}

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// Steps and draws the bursts offscreen at 1280 x 720, waiting for each frame to finish.
void BM_RenderParticleBursts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto window = bench_support::OpenOffscreenWindow(state, SIZE);
    if (!window) {
        return;
    }
    {
        engine::SceneRenderer renderer(window->profile());
        engine::Runtime runtime(engine::EngineRegistry());
        runtime.LoadSceneText(Bursts(true), "bursts.json");
        for (auto _ : state) {
            runtime.Step(1.0 / 60.0);
            renderer.Render(runtime.world(), window->drawableSize(), nullptr);
            engine::gl::Finish();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["instances"] = renderer.stats().instances;
        state.counters["drawCalls"] = renderer.stats().drawCalls;
    }
}
BENCHMARK(BM_RenderParticleBursts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side of the same bursts without drawing, as headless runs step them: a whole frame
// of the world (the replays and the particle step among it).
void BM_StepParticleBursts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime(engine::EngineRegistry());
    runtime.LoadSceneText(Bursts(false), "bursts.json");
    runtime.Step(1.0 / 60.0);
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    Report(state, bench_support::Allocations() - before);
}
BENCHMARK(BM_StepParticleBursts)->Unit(benchmark::kMicrosecond);

// What the renderer works out on the CPU for the bursts each frame: the instances of the
// systems in view.
void BM_CollectParticleBursts(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime(engine::EngineRegistry());
    runtime.LoadSceneText(Bursts(false), "bursts.json");
    runtime.Step(1.0 / 60.0);
    // A box around the whole field, so that every system is in view.
    const glm::mat4 everything = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f);
    engine::ParticleDrawList list;
    list.Collect(runtime.world().scene(), everything);
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        list.Collect(runtime.world().scene(), everything);
        benchmark::DoNotOptimize(list.batches().data());
    }
    Report(state, bench_support::Allocations() - before);
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_CollectParticleBursts)->Unit(benchmark::kMicrosecond);

}  // namespace
