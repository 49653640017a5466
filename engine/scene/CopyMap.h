#pragma once

#include <utility>
#include <vector>

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::scene {

// The objects of a template's prototype and their counterparts in one copy of it, so that
// references inside the template follow the copy; references to anything else stay as they are.
class CopyMap {
public:
    void Add(const SceneObject& from, SceneObject& to) { pairs_.emplace_back(&from, &to); }
    void Reserve(std::size_t objects) { pairs_.reserve(objects); }

    SceneObject* Map(SceneObject* object) const;
    Transform* Map(Transform* transform) const;
    // The copy's component in the same place (object and position) as `component`.
    Component* Map(Component* component) const;

private:
    SceneObject* Find(const SceneObject* from) const;

    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs_;
};

}  // namespace engine::scene
