#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Gl.h"
#include "game/composition/GameTypes.h"

namespace {

constexpr glm::ivec2 SIZE{1280, 720};

// 2000 stones and rocks in a field on an island under the game's camera: what the renderer
// draws when the world is full of stones.
std::string StoneField(int count) {
    using nlohmann::json;
    json objects = json::array();
    objects.push_back({{"name", "Sun"},
                       {"rotation", {50, 30, 0}},
                       {"components", {{{"type", "DirectionalLight"}}}}});
    objects.push_back({{"name", "Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 30, -28}},
                       {"rotation", {48, 0, 0}},
                       {"components", {{{"type", "Camera"}, {"fieldOfView", 50}}}}});
    objects.push_back(
        {{"name", "Water"},
         {"position", {0, -0.6, 0}},
         {"components",
          {{{"type", "MeshFilter"}, {"shape", "water"}, {"size", {400, 0, 400}}, {"segments", 60}},
           {{"type", "MeshRenderer"}, {"color", {0.22, 0.55, 0.82, 1}}, {"waveHeight", 0.2}}}}});
    objects.push_back(
        {{"name", "Island"},
         {"components",
          {{{"type", "MeshFilter"}, {"shape", "island"}, {"size", {60, 3, 50}}, {"seed", 1}},
           {{"type", "MeshRenderer"}}}}});
    const int columns = 50;
    for (int i = 0; i < count; ++i) {
        const bool rock = i % 10 == 0;
        const float x = static_cast<float>(i % columns) - columns / 2.0f;
        const float z = static_cast<float>(i / columns) - count / columns / 2.0f;
        objects.push_back({{"name", "Stone " + std::to_string(i)},
                           {"position", {x, rock ? 0.0f : 0.35f, z}},
                           {"rotation", {0, (i * 37) % 360, 0}},
                           {"components",
                            {{{"type", "MeshFilter"},
                              {"shape", rock ? "rock" : "gem"},
                              {"size", rock ? json{0.9, 0.7, 0.9} : json{0.35, 0.5, 0.35}}},
                             {{"type", "MeshRenderer"},
                              {"color", i % 3 == 0   ? json{0.85, 0.25, 0.2, 1}
                                        : i % 3 == 1 ? json{0.92, 0.9, 0.98, 1}
                                                     : json{0.15, 0.3, 0.85, 1}}}}}});
    }
    return json{{"objects", objects}}.dump();
}

// How a benchmark's frames are drawn: the window's size, the render scale and whether the HUD is
// drawn too (the font and the sprites offered to the UI, as the window does), and whether each
// frame is presented, as the window does.
struct Drawing {
    glm::ivec2 size = SIZE;
    float renderScale = 1.0f;
    bool hud = false;
    bool present = false;
};

// CPU time the whole process has used, every thread counted (the software renderer's included).
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Steps and renders frames of a scene offscreen, waiting for each to finish; reports frames a
// second and heap allocations a frame once warm.
void RenderFrames(benchmark::State& state, const std::function<void(engine::Runtime&)>& load,
                  const Drawing& drawing = {}) {
    engine::Log::SetConsoleEnabled(false);
    // The default world saves progress; keep it away from the player's.
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() /
                                    "gemisles-render-bench");
    const auto window = bench_support::OpenOffscreenWindow(state, drawing.size);
    if (!window) {
        return;
    }
    {
        engine::SceneRenderer renderer(window->profile());
        renderer.SetRenderScale(drawing.renderScale);
        engine::ScreenOverlay overlay;
        engine::Runtime runtime(GameRegistry());
        runtime.world().Provide<engine::ScreenOverlay>(&overlay);
        if (drawing.hud) {
            runtime.world().Provide<engine::FontAtlas>(&renderer.font());
            runtime.world().Provide<engine::SpriteAtlas>(&renderer.sprites());
            runtime.input().SetScreenSize(glm::vec2(window->drawableSize()));
        }
        load(runtime);
        auto frame = [&] {
            runtime.Step(1.0 / 60.0);
            renderer.Render(runtime.world(), window->drawableSize(), &overlay);
            if (drawing.present) {
                window->SwapBuffers();
            }
            engine::gl::Finish();
        };
        for (int i = 0; i < 10; ++i) {
            frame();
        }
        const long before = bench_support::Allocations();
        const double cpuBefore = ProcessCpuSeconds();
        for (auto _ : state) {
            frame();
        }
        // Every thread's CPU time a frame, in ms: what the frame costs whatever the machine's
        // load, which stretches the real time of a frame but not the work in it.
        state.counters["cpuMs"] =
            1000.0 * (ProcessCpuSeconds() - cpuBefore) /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["allocs/frame"] =
            static_cast<double>(bench_support::Allocations() - before) /
            static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["instances"] = renderer.stats().instances;
        state.counters["drawCalls"] = renderer.stats().drawCalls;
        state.counters["sceneWidth"] = renderer.stats().sceneSize.x;
        state.counters["sceneHeight"] = renderer.stats().sceneSize.y;
    }
}

void BM_Render2000InstancedStones(benchmark::State& state) {
    const std::string scene = StoneField(2000);
    RenderFrames(state, [&](engine::Runtime& r) { r.LoadSceneText(scene, "stones.json"); });
}
BENCHMARK(BM_Render2000InstancedStones)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderDefaultWorld(benchmark::State& state) {
    RenderFrames(state, [](engine::Runtime& r) {
        r.LoadScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json");
    });
}
BENCHMARK(BM_RenderDefaultWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default world with its HUD in a desktop window and on a phone held upright (1080 x 2340,
// 2.7 times the pixels), with the world drawn at render scales from 1 down to the chooser's
// floor of 0.5 (in percent), each frame presented as the window does.
void BM_RenderDefaultWorldWithHud(benchmark::State& state) {
    Drawing drawing;
    drawing.size = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    drawing.renderScale = static_cast<float>(state.range(2)) / 100.0f;
    drawing.hud = true;
    drawing.present = true;
    RenderFrames(
        state,
        [](engine::Runtime& r) { r.LoadScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json"); },
        drawing);
}
BENCHMARK(BM_RenderDefaultWorldWithHud)
    ->ArgNames({"w", "h", "scale%"})
    ->ArgsProduct({{1280}, {720}, {100, 75, 50}})
    ->ArgsProduct({{1080}, {2340}, {100, 88, 75, 63, 50}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame a phone's browser draws: there the compositor stretches the canvas for free, so the
// render scale sets the canvas's own size and the whole frame, its HUD laid out for that size, is
// drawn at it with no stretch of the game's own. Scales are the chooser's steps, in eighths.
void BM_RenderPhoneOnStretchedSurface(benchmark::State& state) {
    Drawing drawing;
    drawing.size =
        engine::SceneRenderer::SceneSize({1080, 2340}, static_cast<float>(state.range(0)) / 8.0f);
    drawing.hud = true;
    drawing.present = true;
    RenderFrames(
        state,
        [](engine::Runtime& r) { r.LoadScene(std::string(GEM_ASSETS_DIR) + "/scenes/main.json"); },
        drawing);
}
BENCHMARK(BM_RenderPhoneOnStretchedSurface)
    ->ArgNames({"eighths"})
    ->DenseRange(4, 8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A world with nothing in it but the camera on a phone held upright, at render scales 1 and 0.5:
// below 1, what is left is the stretch of the world's picture over the window.
void BM_RenderEmptyWorld(benchmark::State& state) {
    Drawing drawing;
    drawing.size = {1080, 2340};
    drawing.renderScale = static_cast<float>(state.range(0)) / 100.0f;
    drawing.present = true;
    RenderFrames(
        state,
        [](engine::Runtime& r) {
            r.LoadSceneText(R"({"objects": [{"name": "Camera", "tag": "MainCamera",
                            "components": [{"type": "Camera"}]}]})",
                            "empty.json");
        },
        drawing);
}
BENCHMARK(BM_RenderEmptyWorld)
    ->ArgNames({"scale%"})
    ->Arg(100)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The least a frame of that size costs here: clear the window and present it. The drawn frames
// above read as multiples of this, which holds when the machine's load moves both.
void BM_BareClearAndPresent(benchmark::State& state) {
    const glm::ivec2 size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const auto window = bench_support::OpenOffscreenWindow(state, size);
    if (!window) {
        return;
    }
    const glm::ivec2 drawable = window->drawableSize();
    engine::gl::Viewport(0, 0, drawable.x, drawable.y);
    engine::gl::ClearColor(0.5f, 0.7f, 0.9f, 1.0f);
    for (auto _ : state) {
        engine::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->SwapBuffers();
        engine::gl::Finish();
    }
}
BENCHMARK(BM_BareClearAndPresent)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({1080, 2340})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
