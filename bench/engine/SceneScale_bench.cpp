#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/platform/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "game/composition/GameTypes.h"

// How the cost of a frame grows with the world: the sample HUD over worlds of 13, 500 and 2,000
// objects that are not drawn (stones waiting inactive in a pool and objects without a mesh), a
// template copy, a pooled stone taken and returned, and world labels over rocks.
namespace {

using nlohmann::json;

json Sample(const std::string& file) {
    std::ifstream in(std::string(GEM_ASSETS_DIR) + "/samples/" + file);
    return json::parse(in);
}

// A stone as the pool holds it: a trigger at the root, a model and a shadow below it.
json StoneTemplate() {
    auto mesh = [](const char* shape, json size) {
        return json::array({{{"type", "MeshFilter"}, {"shape", shape}, {"size", size}},
                            {{"type", "MeshRenderer"}, {"color", {0.9, 0.3, 0.3, 1}}}});
    };
    return {{"name", "Stone"},
            {"components", {{{"type", "SphereCollider"}, {"radius", 0.3}, {"isTrigger", true}}}},
            {"children",
             {{{"name", "Model"}, {"components", mesh("gem", {0.35, 0.5, 0.35})}},
              {{"name", "Shadow"},
               {"position", {0, -0.3, 0}},
               {"components", mesh("box", {0.4, 0.02, 0.4})}}}}};
}

// About `objects` objects that are not drawn, added to `scene`: half of them stones lying
// inactive in a pool (at least one), half empty objects as a world's logic holds them.
void AddPoolAndLogic(json& scene, int objects) {
    scene["templates"] = {{"stone", StoneTemplate()}};
    json pool = {{"name", "Pool"}, {"children", json::array()}};
    const int stones = std::max(1, objects / 2);
    for (int i = 0; i < stones; ++i) {
        pool["children"].push_back(
            {{"template", "stone"}, {"name", "Stone " + std::to_string(i)}, {"active", false}});
    }
    scene["objects"].push_back(pool);
    for (int i = 0; i < objects - stones; ++i) {
        scene["objects"].push_back({{"name", "Logic " + std::to_string(i)}});
    }
}

// The sample HUD scene with about `objects` more that are not drawn.
std::string HudOver(int objects) {
    json scene = Sample("ui-panel.json");
    AddPoolAndLogic(scene, objects);
    return scene.dump();
}

struct World {
    engine::Runtime runtime{GameRegistry()};
    engine::ScreenOverlay overlay;
    engine::FontAtlas font{engine::FontAtlas::DEFAULT_FONT};
    explicit World(const std::string& sceneJson) {
        runtime.input().SetScreenSize({1280, 720});
        runtime.world().Provide<engine::ScreenOverlay>(&overlay);
        runtime.world().Provide<engine::FontAtlas>(&font);
        runtime.LoadSceneText(sceneJson, "bench");
        runtime.Step(1.0 / 60.0);
    }
};

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = static_cast<double>(bench_support::Allocations() - before) /
                                    static_cast<double>(state.iterations());
}

// The CPU side of a drawn frame: the renderer's collection of what the main camera sees, the UI
// painter's step and one hit test under the pointer.
void BM_DrawnFrameCpu(benchmark::State& state) {
    World world(HudOver(static_cast<int>(state.range(0)) - 13));
    engine::ui::UIPainter painter(world.runtime.ui());
    const glm::vec2 at = world.runtime.world()
                             .scene()
                             .Find("HUD/Panel/Close")
                             ->GetComponent<engine::ui::Button>()
                             ->ScreenRect()
                             .center();
    engine::Scene& scene = world.runtime.world().scene();
    engine::Camera& camera = *engine::Camera::FindMain(scene);
    const glm::mat4 viewProjection =
        camera.ProjectionMatrix(1280.0f / 720.0f) * camera.ViewMatrix();
    engine::DrawList drawList;
    drawList.Collect(scene, viewProjection);
    painter.Step(world.runtime.world());
    world.overlay.Clear();
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        drawList.Collect(scene,
                         engine::Camera::FindMain(scene)->ProjectionMatrix(1280.0f / 720.0f) *
                             camera.ViewMatrix());
        painter.Step(world.runtime.world());
        benchmark::DoNotOptimize(world.runtime.ui().HitTest(at).button);
        world.overlay.Clear();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_DrawnFrameCpu)->Arg(13)->Arg(500)->Arg(2000);

// One copy of the three-object stone template, made under the pool and put away inactive, as the
// pool fills up. Copies stay (the pool keeps its objects) in one place, where their colliders wait
// in the broadphase, so a run is as many copies as a pool makes at start.
void BM_TemplateCopy(benchmark::State& state) {
    World world(HudOver(static_cast<int>(state.range(0)) - 13));
    const auto* stone = world.runtime.sceneDocument()->FindTemplate("stone");
    engine::Transform* pool = &world.runtime.world().scene().Find("Pool")->transform();
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        stone->Instantiate(pool).SetActive(false);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TemplateCopy)->Arg(13)->Arg(500)->Arg(2000)->Iterations(200)->Repetitions(5);

// A pooled stone taken (activated) and returned (deactivated), as the pool does many times a
// second.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    World world(HudOver(static_cast<int>(state.range(0)) - 13));
    engine::SceneObject& stone = *world.runtime.world().scene().Find("Pool/Stone 0");
    stone.SetActive(true);
    stone.SetActive(false);
    world.runtime.Step(1.0 / 60.0);
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        stone.SetActive(true);
        stone.SetActive(false);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PoolTakeAndReturn)->Arg(13)->Arg(500)->Arg(2000);

// The pool's cycle as the game runs it, in a world of `objects` objects without a HUD (so that the
// frame is mostly the pool's and the contacts' work): a stone taken and dropped onto the ground (a
// solid box its trigger touches), a frame, the stone returned, another frame. With a second
// argument of 1 the stone lands at one of two spots in turn, so each take both moves and
// re-activates its collider; with 0 it is taken where it was returned.
void BM_PoolCycleWithFrames(benchmark::State& state) {
    json scene = {{"objects",
                   {{{"name", "Ground"},
                     {"position", {0, -0.4, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}}}}};
    AddPoolAndLogic(scene, static_cast<int>(state.range(0)) - 1);
    World world(scene.dump());
    engine::SceneObject& stone = *world.runtime.world().scene().Find("Pool/Stone 0");
    const glm::vec3 spots[] = {{2, 0, 3}, {-3, 0, 1}};
    const bool moves = state.range(1) != 0;
    stone.transform().SetPosition(spots[0]);
    auto cycle = [&](int i) {
        stone.SetActive(true);
        if (moves) {
            stone.transform().SetPosition(spots[i % 2]);
        }
        world.runtime.Step(1.0 / 60.0);
        stone.SetActive(false);
        world.runtime.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 4; ++i) {
        cycle(i);
    }
    const long before = bench_support::Allocations();
    int i = 0;
    for (auto _ : state) {
        cycle(i++);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_PoolCycleWithFrames)->Args({500, 1})->Args({2000, 1})->Args({2000, 0});

// A label over each of `labels` rocks in a world of 2,000 objects: all of them in front of the
// camera (islands = 1), or spread over `islands` islands 60 units apart of which the camera sees
// the first, as in the game.
std::string LabelledRocks(int labels, int islands) {
    json scene = json::parse(HudOver(2000 - labels));
    // Only the world's labels are measured here.
    json objects = json::array();
    for (const json& o : scene["objects"]) {
        if (o["name"] != "HUD" && o["name"] != "UI") {
            objects.push_back(o);
        }
    }
    scene["objects"] = objects;
    const int columns = 25;
    const int perIsland = labels / islands;
    for (int i = 0; i < labels; ++i) {
        const int k = i % perIsland;
        const float x = static_cast<float>(k % columns) - columns / 2.0f + 60.0f * (i / perIsland);
        const float z = 4.0f + static_cast<float>(k / columns);
        scene["objects"].push_back(
            {{"name", "Rock " + std::to_string(i)},
             {"position", {x, 0, z}},
             {"children",
              {{{"name", "Label"},
                {"position", {0, 1.2, 0}},
                {"components", {{{"type", "WorldText"}, {"text", std::to_string(i % 100)}}}}}}}});
    }
    return scene.dump();
}

void BM_WorldLabels(benchmark::State& state) {
    World world(LabelledRocks(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    engine::ui::UIPainter painter(world.runtime.ui());
    std::size_t vertices = 0;
    painter.Step(world.runtime.world());
    world.overlay.Clear();
    const long before = bench_support::Allocations();
    for (auto _ : state) {
        painter.Step(world.runtime.world());
        vertices = world.overlay.vertices().size();
        world.overlay.Clear();
    }
    ReportAllocations(state, before);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_WorldLabels)->Args({500, 1})->Args({500, 5});

}  // namespace
