/*
 * Runs a frame by advancing time, then interleaving the registered systems, picked by phase, with
 * the scene's own steps and the routines. Systems are held as plain pointers, so each must outlive
 * its registration.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

World::World() : routines_(time_), scene_(*this) {}

World::~World() = default;

void World::MissingService(const std::string& type) {
    throw std::logic_error("this world has no " + type +
                           ": whoever runs it provides its engine services (World::Provide)");
}

void World::AddSystem(FramePhase phase, FrameSystem& system) {
    systems_.push_back({phase, &system});
}

void World::RemoveSystem(FrameSystem& system) {
    std::erase_if(systems_, [&](const SystemEntry& e) { return e.system == &system; });
}

void World::StepPhase(FramePhase phase) {
    // Systems of one phase run in the order they were added; a Step must not add or remove
    // systems, which would invalidate this loop.
    for (const SystemEntry& entry : systems_) {
        if (entry.phase == phase) {
            entry.system->Step(*this);
        }
    }
}

void World::Step(double unscaledSeconds) {
    time_.BeginFrame(unscaledSeconds);
    StepPhase(FramePhase::Input);
    scene_.RunPendingStarts();
    scene_.UpdateComponents();
    routines_.Tick();
    StepPhase(FramePhase::Tweens);
    StepPhase(FramePhase::Contacts);
    // Runs after contacts, so objects they mark for destruction go before render.
    scene_.DestroyPending();
    StepPhase(FramePhase::Render);
}

}  // namespace engine
