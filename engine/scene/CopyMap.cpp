/*
 * Translates pointers into a template's prototype to the matching pointers in one copy, using a
 * linear search over the recorded pairs. A null pointer or one to an object without a pair comes
 * back unchanged, so references leaving the template keep their target. Transforms and components
 * are translated through the object that owns them.
 */
#include "engine/scene/CopyMap.h"

#include "engine/core/SceneObject.h"

namespace engine::scene {

SceneObject* CopyMap::Find(const SceneObject* from) const {
    for (const auto& [prototype, copy] : pairs_) {
        if (prototype == from) {
            return copy;
        }
    }
    return nullptr;
}

SceneObject* CopyMap::Map(SceneObject* object) const {
    SceneObject* copy = object != nullptr ? Find(object) : nullptr;
    return copy != nullptr ? copy : object;
}

Transform* CopyMap::Map(Transform* transform) const {
    SceneObject* copy = transform != nullptr ? Find(&transform->gameObject()) : nullptr;
    return copy != nullptr ? &copy->transform() : transform;
}

Component* CopyMap::Map(Component* component) const {
    if (component == nullptr) {
        return nullptr;
    }
    const SceneObject& owner = component->gameObject();
    SceneObject* copy = Find(&owner);
    if (copy == nullptr) {
        return component;
    }
    const auto& from = owner.components();
    // Matched by index; a copy with fewer components leaves the original pointer.
    for (std::size_t i = 0; i < from.size() && i < copy->components().size(); ++i) {
        if (from[i].get() == component) {
            return copy->components()[i].get();
        }
    }
    return component;
}

}  // namespace engine::scene
