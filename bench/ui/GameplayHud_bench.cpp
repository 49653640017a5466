#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/OffscreenWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/gl/Gl.h"
#include "engine/scene/SceneDocument.h"
#include "game/composition/GameTypes.h"
#include "game/frame/state/EconomyDSSO.h"
#include "game/ui/UIGameplayManager.h"

namespace {

constexpr glm::ivec2 SIZE{1280, 720};
constexpr double STEP = 1.0 / 60.0;

// The default world keeps its progress in a folder of its own, away from the player's.
void KeepSavesAside() {
    engine::Log::SetConsoleEnabled(false);
    engine::DataDirectory::Override(std::filesystem::temp_directory_path() / "gemisles-hud-bench");
}

std::string MainScene() {
    return std::string(GEM_ASSETS_DIR) + "/scenes/main.json";
}

// Frames of the default world drawn offscreen in a 1280 x 720 window, with the window's font and
// sprites, so that the HUD's labels and pictures are drawn as the player sees them. With range 0
// the main camera is off and only the HUD is drawn; with 1 the world is drawn under it. Reports
// the draw calls (the meshes' and the overlay's single pass) and the overlay's triangles.
void BM_DrawDefaultHud(benchmark::State& state) {
    KeepSavesAside();
    const auto window = bench_support::OpenOffscreenWindow(state, SIZE);
    if (!window) {
        return;
    }
    engine::SceneRenderer renderer(window->profile());
    engine::ScreenOverlay overlay;
    engine::Runtime runtime(GameRegistry());
    runtime.input().SetScreenSize(SIZE);
    runtime.world().Provide<engine::ScreenOverlay>(&overlay);
    runtime.world().Provide<engine::FontAtlas>(&renderer.font());
    runtime.world().Provide<engine::SpriteAtlas>(&renderer.sprites());
    runtime.LoadScene(MainScene());
    if (state.range(0) == 0) {
        runtime.world().scene().Find("Main Camera")->SetActive(false);
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        runtime.Step(STEP);
        triangles = overlay.vertices().size() / 3;
        renderer.Render(runtime.world(), window->drawableSize(), &overlay);
        engine::gl::Finish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls + (triangles > 0 ? 1 : 0);
    state.counters["overlayTriangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_DrawDefaultHud)
    ->ArgName("world")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The default world stepped headless at 1280 x 720 with the HUD painted every frame, while the
// HUD writes the coin label, the experience text and the experience bar every frame (as a timer
// bar would). Once warm nothing allocates.
void BM_HudUpdatedEveryFrame(benchmark::State& state) {
    KeepSavesAside();
    engine::Runtime runtime(GameRegistry());
    engine::ScreenOverlay overlay;
    engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    runtime.input().SetScreenSize(SIZE);
    runtime.world().Provide<engine::ScreenOverlay>(&overlay);
    runtime.world().Provide<engine::FontAtlas>(&font);
    runtime.LoadScene(MainScene());
    auto& hud = *runtime.world().scene().Find("HUD")->GetComponent<UIGameplayManager>();
    auto& economy = dynamic_cast<EconomyDSSO&>(*runtime.sceneDocument()->FindRecord("economy"));
    auto frame = [&](int i) {
        economy.SetCoins(100000 + i % 900000);
        hud.EconomyManager_OnCoinCountChanged();
        hud.PlayerLevelManager_OnPlayerXPIncrease(i % 10);
        runtime.Step(STEP);
        overlay.Clear();
    };
    // Warm: the labels have held their longest texts and the lists their longest lengths.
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
}
BENCHMARK(BM_HudUpdatedEveryFrame);

}  // namespace
