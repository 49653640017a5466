#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentIndex.h"

namespace engine {

class Component;
class SceneObject;
class Transform;
class World;

// Owns every object of a world and drives the life steps of their components. Until the scene
// goes live (GoLive) objects can be built and switched without any life step running; from then
// on activation, creation and destruction call the steps as they happen.
class Scene {
public:
    explicit Scene(World& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that is running now (set by the runtime when a scene starts), or null.
    static Scene* Active() { return active_; }
    static void SetActive(Scene* scene) { active_ = scene; }

    World& world() const { return world_; }
    // A number no other scene of this process has had: tells a new scene at an old one's address
    // apart.
    std::uint64_t serial() const { return serial_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool live() const { return live_; }

    // Creates an empty object, at the root or under `parent` (keeping local pose zero).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Root objects in creation order.
    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Walks every object depth-first (pre-order), inactive ones included.
    template <class F>
    void ForEachObject(F&& visit) const;
    // The first object at a path of names from the root ("Island/Rock/Model"), or null.
    SceneObject* Find(std::string_view path) const;

    // Destroys at the end of the current frame (children with it).
    void Destroy(SceneObject& object);
    // Destroys now: OnDisable then OnDestroy for every component of the subtree.
    void DestroyImmediate(SceneObject& object);
    // Destroys every object not kept across loads and frees the destroyed ones.
    void UnloadNonKept();

    // Start-up and frame steps, called by the world.
    void GoLive();
    void RunPendingStarts();
    void UpdateComponents();
    void DestroyPending();

    // Start order of a component type (lower first) among the start steps of one batch.
    void SetStartOrderLookup(std::function<int(const Component&)> lookup) {
        startOrder_ = std::move(lookup);
    }

    // Called by objects and components.
    void Reparent(Transform& child, Transform* parent);
    void RefreshActivation(SceneObject& object);
    void Sync(Component& component);
    void OnComponentAttached(Component& component);
    void OnTagChanged() { ++tagVersion_; }

    // The active components by type: what engine systems and managers ask instead of walking.
    ComponentIndex& index() { return index_; }
    template <class T>
    ComponentIndex::View<T> Active() {
        return index_.Active<T>();
    }
    // Changes whenever an object moves to another parent or a new object joins a parent: caches
    // of the order of objects (the UI's drawing order) stay good while it holds.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Changes whenever an object's tag changes (the main camera is the one tagged "MainCamera").
    std::uint64_t tagVersion() const { return tagVersion_; }

    std::size_t objectCount() const { return objects_.size(); }
    std::size_t activeComponentCount() const { return updateCount_; }

private:
    void RefreshSubtree(SceneObject& object, bool parentActive);
    void DestroySubtree(SceneObject& object);
    void CompactUpdateList();

    static inline Scene* active_ = nullptr;

    World& world_;
    std::uint64_t serial_;
    std::string name_;
    bool live_ = false;
    std::uint32_t nextId_ = 1;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    // Every component active now, in activation order, and some that stopped being active since
    // the last frame's update step (dropped there).
    std::vector<Component*> updateList_;
    std::size_t updateCount_ = 0;
    // The components of the update list whose Update does something (or that have not run yet),
    // in the same order, and whether some of them have stopped being active or doing something.
    std::vector<Component*> updaters_;
    bool updatersStale_ = false;
    ComponentIndex index_;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t tagVersion_ = 0;
    // Children being visited by RefreshSubtree calls, nested calls above their callers'.
    std::vector<Transform*> refreshStack_;
    std::vector<Component*> pendingStarts_;
    // The starts being run, in start order and then queue order; kept for its room.
    struct QueuedStart {
        int order;
        std::size_t queued;
        Component* component;
    };
    std::vector<QueuedStart> startBatch_;
    std::vector<SceneObject*> pendingDestroy_;
    std::function<int(const Component&)> startOrder_;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

// Walks the trees under `roots` depth-first (pre-order), in child order, inactive objects included.
template <class F>
void ForEachDepthFirst(const std::vector<SceneObject*>& roots, F&& visit) {
    std::vector<SceneObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        visit(*object);
        const auto& children = object->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->gameObject());
        }
    }
}

template <class F>
void Scene::ForEachObject(F&& visit) const {
    ForEachDepthFirst(roots_, std::forward<F>(visit));
}

}  // namespace engine
