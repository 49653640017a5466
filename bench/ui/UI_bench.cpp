#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/platform/Runtime.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "game/composition/GameTypes.h"

namespace {

// The sample HUD and panel on a 1280 x 720 window.
struct Hud {
    engine::Runtime runtime{GameRegistry()};
    engine::ScreenOverlay overlay;
    Hud() {
        runtime.input().SetScreenSize({1280, 720});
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

// One frame's drawing of the HUD into the overlay, as the window's render step makes it: the
// graphics in order, their shapes and the label's glyphs (drawn by the window in one call).
void BM_UIPaintHud(benchmark::State& state) {
    Hud hud;
    engine::FontAtlas font(engine::FontAtlas::DEFAULT_FONT);
    hud.runtime.world().Provide<engine::FontAtlas>(&font);
    engine::ui::UIPainter painter(hud.runtime.ui());
    std::size_t triangles = 0;
    for (auto _ : state) {
        painter.Step(hud.runtime.world());
        triangles = hud.overlay.vertices().size() / 3;
        hud.overlay.Clear();
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_UIPaintHud);

}  // namespace
