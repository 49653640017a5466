#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr double STEP = 1.0 / 60.0;

// A world with physics, the way the runtime wires it; the physics world outlives the scene.
struct PhysicsScene {
    engine::PhysicsWorld physics;
    engine::World world;

    PhysicsScene() {
        world.Provide<engine::PhysicsWorld>(&physics);
        world.AddSystem(engine::FramePhase::Contacts, physics);
    }
    engine::SceneObject& Add(const glm::vec3& position) {
        engine::SceneObject& o = world.scene().CreateObject("o");
        o.transform().SetPosition(position);
        return o;
    }
};

// An island's worth of colliders: 400 loose stones (small trigger balls) scattered over 40 x 40,
// 60 solid rocks and walls, 40 trigger areas (hit areas, exchange, gates, pickups). Every frame
// 100 stones (20% of all colliders) move a little, as stones do when they fly and are pulled.
// The time is the contacts step alone: updating the moved colliders, detection and delivery.
void BM_ContactStep500Colliders20PercentMoving(benchmark::State& state) {
    PhysicsScene s;
    std::vector<engine::SceneObject*> stones;
    auto at = [](int i, int columns, float spacing) {
        return glm::vec3((static_cast<float>(i % columns) - columns / 2.0f) * spacing, 0.5f,
                         (static_cast<float>(i / columns) - columns / 2.0f) * spacing);
    };
    for (int i = 0; i < 400; ++i) {
        engine::SceneObject& o = s.Add(at(i, 20, 2.0f));
        auto& ball = o.AddComponent<engine::SphereCollider>();
        ball.radius = 0.15f;
        ball.isTrigger = true;
        stones.push_back(&o);
    }
    for (int i = 0; i < 60; ++i) {
        auto& box =
            s.Add(at(i, 8, 5.0f) + glm::vec3(1.0f, 0.0f, 1.0f)).AddComponent<engine::BoxCollider>();
        box.size = {1.5f, 1.0f, 1.5f};
    }
    for (int i = 0; i < 40; ++i) {
        auto& area = s.Add(at(i, 7, 6.0f) + glm::vec3(-1.0f, 0.0f, 0.5f))
                         .AddComponent<engine::BoxCollider>();
        area.size = {3.0f, 2.0f, 3.0f};
        area.isTrigger = true;
    }
    s.world.scene().GoLive();
    s.world.Step(STEP);

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 100; ++i) {
            engine::SceneObject& stone = *stones[static_cast<std::size_t>((i * 4 + frame) % 400)];
            const float phase = 0.05f * static_cast<float>(frame + i);
            const glm::vec3 home = at((i * 4 + frame) % 400, 20, 2.0f);
            stone.transform().SetPosition(home +
                                          glm::vec3(std::sin(phase), 0.0f, std::cos(phase)) * 0.9f);
        }
        s.physics.Step(s.world);
    }
    state.counters["touching"] = static_cast<double>(s.physics.touchingCount());
}
BENCHMARK(BM_ContactStep500Colliders20PercentMoving)->Unit(benchmark::kMicrosecond);

// One SimpleMove of a capsule sliding along a wall over a floor among other colliders.
void BM_CapsuleMoveSlidingAlongAWall(benchmark::State& state) {
    PhysicsScene s;
    auto& floor = s.Add({0.0f, -0.5f, 0.0f}).AddComponent<engine::BoxCollider>();
    floor.size = {200.0f, 1.0f, 200.0f};
    auto& wall = s.Add({2.5f, 1.0f, 0.0f}).AddComponent<engine::BoxCollider>();
    wall.size = {1.0f, 2.0f, 200.0f};
    for (int i = 0; i < 100; ++i) {
        auto& stone = s.Add({-3.0f - static_cast<float>(i % 10), 0.2f,
                             static_cast<float>(i / 10) * 2.0f - 10.0f})
                          .AddComponent<engine::SphereCollider>();
        stone.radius = 0.15f;
        stone.isTrigger = true;
    }
    engine::SceneObject& miner = s.Add({0.0f, 0.0f, 0.0f});
    auto& controller = miner.AddComponent<engine::CharacterController>();
    controller.center = {0.0f, 1.0f, 0.0f};
    s.world.scene().GoLive();
    s.world.Step(STEP);  // gives the moves a frame's time step

    int moves = 0;
    for (auto _ : state) {
        // Into the wall, along it one way for a second, then back.
        const float along = (moves++ / 60) % 2 == 0 ? 3.0f : -3.0f;
        controller.SimpleMove({3.0f, 0.0f, along});
    }
    state.counters["grounded"] = controller.isGrounded() ? 1.0 : 0.0;
}
BENCHMARK(BM_CapsuleMoveSlidingAlongAWall)->Unit(benchmark::kMicrosecond);

// One ray across the same kind of field, nearest solid hit on every layer.
void BM_Raycast(benchmark::State& state) {
    PhysicsScene s;
    for (int i = 0; i < 500; ++i) {
        auto& box =
            s.Add({static_cast<float>(i % 25) * 2.0f, 0.0f, static_cast<float>(i / 25) * 2.0f})
                .AddComponent<engine::BoxCollider>();
        box.isTrigger = i % 2 == 0;
    }
    s.world.scene().GoLive();
    s.world.Step(STEP);
    int i = 0;
    for (auto _ : state) {
        const float z = static_cast<float>(i++ % 40);
        benchmark::DoNotOptimize(s.physics.Raycast({-5.0f, 0.0f, z}, {1.0f, 0.0f, 0.05f}));
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
