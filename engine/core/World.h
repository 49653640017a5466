#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {

class World;

// An engine subsystem that steps once per frame at its phase (input, tweens, contacts, render).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(World& world) = 0;
};

enum class FramePhase { Input, Tweens, Contacts, Render };

// One running game: its objects, time and routines, stepped frame by frame in one fixed order:
// time, input, pending start steps, per-frame steps, timed routines, tweens, contacts,
// end-of-frame destruction, render. Everything else a frame needs (the frame's input, physics,
// the UI, sound) is an engine service that whoever runs the world provides (see Provide).
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Scene& scene() { return scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Engine services (the frame's input, physics, audio, ...) that back ends provide for the life
    // of the world and components reach through it. Find<T>() is null when T is not provided (a
    // bare World has none), for a component that does without; Service<T>() is for one that
    // cannot, and throws std::logic_error naming T when it is missing.
    template <class T>
    void Provide(T* service) {
        for (ProvidedService& s : services_) {
            if (*s.type == typeid(T)) {
                s.service = service;
                return;
            }
        }
        services_.push_back({&typeid(T), service});
    }
    // Components ask every frame: a few services, found by the address of their type first.
    template <class T>
    T* Find() const {
        for (const ProvidedService& s : services_) {
            if (s.type == &typeid(T)) {
                return static_cast<T*>(s.service);
            }
        }
        for (const ProvidedService& s : services_) {
            if (*s.type == typeid(T)) {
                return static_cast<T*>(s.service);
            }
        }
        return nullptr;
    }
    template <class T>
    T& Service() const {
        T* service = Find<T>();
        if (service == nullptr) {
            MissingService(TypeName<T>());
        }
        return *service;
    }

    void AddSystem(FramePhase phase, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Runs one frame that lasts `unscaledSeconds` of real time.
    void Step(double unscaledSeconds);

private:
    struct SystemEntry {
        FramePhase phase;
        FrameSystem* system;
    };
    void StepPhase(FramePhase phase);
    [[noreturn]] static void MissingService(const std::string& type);

    Time time_;
    RoutineScheduler routines_;
    std::vector<SystemEntry> systems_;
    struct ProvidedService {
        const std::type_info* type;
        void* service;
    };
    std::vector<ProvidedService> services_;
    Scene scene_;
};

}  // namespace engine
