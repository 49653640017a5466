/*
 * Passes on the changes to an object that others must hear of: tag, activation and new components
 * go to the scene, a layer change to the transform's watchers.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, std::uint32_t id)
    : scene_(scene), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    scene_.OnTagChanged();
}

void SceneObject::SetLayer(int layer) {
    if (layer_ != layer) {
        layer_ = layer;
        transform_.TellWatchers();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    scene_.RefreshActivation(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the scene is told, because Sync reads the owner and may run Awake and OnEnable
    // before Attach returns.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_.OnComponentAttached(c);
}

// Grows from the leaf upwards: "Model", "Rock/Model", "Island/Rock/Model".
std::string SceneObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

}  // namespace engine
