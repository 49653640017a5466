#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Runtime.h"
#include "game/composition/GameTypes.h"

namespace {

// A per-frame step that does a little real work, as a manager's would.
class Stepping : public engine::Component {
public:
    float accumulated = 0.0f;

protected:
    void Update() override { accumulated += time().deltaTime(); }
};

class Waiting : public engine::Component {
public:
    engine::Routine Wait() {
        for (;;) {
            co_await engine::WaitSeconds{1e9};
        }
    }
};

// Frame cost with N components stepping; reported per component.
void BM_ComponentSteps(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.scene().CreateObject("o").AddComponent<Stepping>();
    }
    world.scene().GoLive();
    world.Step(1.0 / 60.0);
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
    }
    // items_per_second inverted is the cost of one component step.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ComponentSteps)->Arg(1000);

// Frame cost with N routines waiting on game time; reported per routine.
void BM_WaitingRoutines(benchmark::State& state) {
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    auto& owner = world.scene().CreateObject("owner").AddComponent<Waiting>();
    world.scene().GoLive();
    for (int i = 0; i < count; ++i) {
        owner.StartRoutine(owner.Wait());
    }
    world.Step(1.0 / 60.0);
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
    }
    // items_per_second inverted is the cost of one waiting routine in a frame.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WaitingRoutines)->Arg(1000);

// A scene of N objects: copies of a small template with overrides, plus plain objects.
std::string SceneOf(int objects) {
    std::string s = R"({"records": {"stone": {"type": "StoneDSSO", "Value": 3}},
      "templates": {"rock": {"name": "Rock", "children": [
          {"name": "Model", "components": [{"type": "UpgradeTypeComponent"}]},
          {"name": "Loot", "components": [{"type": "StoneDSSOHolder", "StoneDSSO": "stone"}]}]}},
      "objects": [)";
    // Each copy is three objects.
    for (int i = 0; i < objects / 3; ++i) {
        s += i == 0 ? "" : ",";
        s += R"({"template": "rock", "name": "Rock )" + std::to_string(i) +
             R"(", "position": [1, 0, 2], "overrides": {"Model": {"UpgradeTypeComponent":
               {"UpgradeType": "BackpackSpace"}}}})";
    }
    s += "]}";
    return s;
}

void BM_LoadAndComposeScene(benchmark::State& state) {
    const std::string scene = SceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::Runtime runtime(GameRegistry());
        runtime.LoadSceneText(scene, "bench.json");
        benchmark::DoNotOptimize(runtime.world().scene().objectCount());
    }
}
BENCHMARK(BM_LoadAndComposeScene)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
