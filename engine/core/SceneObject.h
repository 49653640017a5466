#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object of the scene: a name, a tag, a layer, an active switch, a transform and components.
// The scene owns it; a destroyed object stays readable (destroyed() is true) until its scene is
// unloaded, so a reference held past destruction can still be checked.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name, std::uint32_t id);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::uint32_t id() const { return id_; }
    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    // Exact, case-sensitive comparison.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // A new layer reaches the object's colliders at the next contacts step.
    void SetLayer(int layer);

    // Activity. An object is active in the hierarchy when it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    bool destroyed() const { return destroyed_; }
    bool keptAcrossLoads() const { return keepAcrossLoads_; }
    // Keeps the object (a root object) when the next scene is loaded.
    void KeepAcrossLoads() { keepAcrossLoads_ = true; }

    // Components, in the order they were added.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    void Attach(std::unique_ptr<Component> component);
    void ReserveComponents(std::size_t count) { components_.reserve(count); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component of exactly type T, else the first derived from it. Systems that run
    // every frame ask the scene's index instead.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            const Component& component = *c;
            if (typeid(component) == typeid(T)) {
                return static_cast<T*>(c.get());
            }
        }
        if constexpr (!std::is_final_v<T>) {
            for (const auto& c : components_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Depth-first, this object first; inactive objects are searched only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.children()) {
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    // The path of names from the scene root, "Island/Rock 1/Model".
    std::string Path() const;

private:
    friend class Scene;

    Scene& scene_;
    std::uint32_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool keepAcrossLoads_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
