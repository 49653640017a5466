#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Assert.h"
#include "engine/core/Routine.h"

namespace engine::scene {
class DataCheck;
}

namespace engine {

struct IndexMembership;
class SceneObject;
class Transform;
class World;
class Time;

// A behaviour attached to a scene object. The world calls its life steps:
//   Awake      once, when its object is first active in the hierarchy;
//   OnEnable   each time it becomes active (object active in hierarchy and component enabled);
//   Start      once, before its first frame, after every component of the scene has been enabled;
//   Update     every frame while active;
//   OnDisable  each time it stops being active (also before it is destroyed);
//   OnDestroy  once, when its object is destroyed (for components that were awoken).
// Its timed routines run only while it is active.
class Component {
public:
    // How many lists of the scene's component index one component can be in (its type and the
    // types it derives from that engine systems ask for).
    static constexpr std::size_t MAX_INDEX_LISTS = 4;

    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The object, its transform and its world exist once the component is added to an object:
    // asking for them earlier (from the component's constructor, say) is asserted.
    SceneObject& gameObject() const {
        GEM_ASSERT(owner_ != nullptr, "gameObject() of a component that is on no object yet");
        return *owner_;
    }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return active_; }

    // Starts a routine owned by this component; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine of this component; an ended routine or a default handle is ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Reports authored values that break the component's invariants; called after loading.
    virtual void CheckSceneData(scene::DataCheck&) const {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that does not override it is left out of the frame's walk once this base step has run
    // (an override never calls it).
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class ComponentIndex;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool inUpdateList_ = false;
    bool updates_ = true;  // its Update does something, as far as the scene knows
    bool inUpdaters_ = false;
    std::uint8_t indexedIn_ = 0;
    IndexMembership* membership_ = nullptr;
    std::array<std::uint32_t, MAX_INDEX_LISTS> indexSlots_{};
};

}  // namespace engine
