#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "game/frame/GameTypes.h"

namespace {

// The sample HUD and panel on a 1280 x 720 window.
struct Hud {
    engine::Runtime runtime{GameRegistry()};
    engine::ScreenOverlay overlay;
    Hud() {
        runtime.world().input().SetScreenSize({1280, 720});
        runtime.world().Provide<engine::ScreenOverlay>(&overlay);
        runtime.LoadScene(std::string(GEM_ASSETS_DIR) + "/samples/ui-panel.json");
    }
};

// Where a press lands: the topmost target under the panel's close button.
void BM_UIHitTest(benchmark::State& state) {
    Hud hud;
    engine::ui::UISystem& ui = hud.runtime.ui();
    const glm::vec2 at = hud.runtime.world()
                             .scene()
                             .Find("HUD/Panel/Close")
                             ->GetComponent<engine::ui::Button>()
                             ->ScreenRect()
                             .center();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.HitTest(at).button);
    }
}
BENCHMARK(BM_UIHitTest);

// One frame's drawing of the HUD into the overlay: the graphics in order, then their shapes.
void BM_UIPaintHud(benchmark::State& state) {
    Hud hud;
    std::vector<const engine::ui::Graphic*> graphics;
    std::size_t triangles = 0;
    for (auto _ : state) {
        hud.runtime.ui().CollectGraphics(graphics);
        for (const auto* g : graphics) {
            if (const auto* image = dynamic_cast<const engine::ui::Image*>(g)) {
                engine::ui::UIPainter::Paint(*image, hud.overlay);
            }
        }
        triangles = hud.overlay.vertices().size() / 3;
        hud.overlay.Clear();
    }
    state.counters["graphics"] = static_cast<double>(graphics.size());
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_UIPaintHud);

}  // namespace
