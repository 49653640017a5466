#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world) : world_(world) {}

Scene::~Scene() {
    if (active_ == this) {
        active_ = nullptr;
    }
    // The world is going away: no life steps, just free.
    pendingStarts_.clear();
    updateList_.clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextId_++));
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(&object);
        object.activeInHierarchy_ = true;
    }
    return object;
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots_) {
        if (!root->destroyed_ && root->name_ == rootName) {
            if (slash == std::string_view::npos) {
                return root;
            }
            Transform* found = root->transform_.Find(path.substr(slash + 1));
            return found != nullptr ? &found->gameObject() : nullptr;
        }
    }
    return nullptr;
}

void Scene::Reparent(Transform& child, Transform* parent) {
    if (child.parent_ != nullptr) {
        child.DetachFromParent();
    } else {
        std::erase(roots_, &child.gameObject());
    }
    if (parent != nullptr) {
        child.parent_ = parent;
        parent->children_.push_back(&child);
    } else {
        roots_.push_back(&child.gameObject());
    }
    RefreshSubtree(child.gameObject(),
                   parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void Scene::RefreshActivation(SceneObject& object) {
    const Transform* parent = object.transform_.parent_;
    RefreshSubtree(object, parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void Scene::RefreshSubtree(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    if (live_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Sync(*object.components_[i]);
        }
    }
    const std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) {
        RefreshSubtree(child->gameObject(), object.activeInHierarchy_);
    }
}

void Scene::Sync(Component& c) {
    if (!live_) {
        return;
    }
    const SceneObject& owner = *c.owner_;
    if (owner.activeInHierarchy_ && !c.destroyed_ && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    const bool want = owner.activeInHierarchy_ && c.enabled_ && !c.destroyed_;
    if (want && !c.active_) {
        c.active_ = true;
        c.updateIndex_ = updateList_.size();
        updateList_.push_back(&c);
        ++updateCount_;
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
        c.OnEnable();
    } else if (!want && c.active_) {
        c.active_ = false;
        updateList_[c.updateIndex_] = nullptr;
        --updateCount_;
        world_.routines().StopAllOf(&c);
        c.OnDisable();
    }
}

void Scene::OnComponentAttached(Component& component) {
    Sync(component);
}

void Scene::GoLive() {
    live_ = true;
    ForEachObject([this](SceneObject& object) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Sync(*object.components_[i]);
        }
    });
}

void Scene::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        if (startOrder_) {
            std::stable_sort(batch.begin(), batch.end(),
                             [this](const Component* a, const Component* b) {
                                 return startOrder_(*a) < startOrder_(*b);
                             });
        }
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->active_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Scene::UpdateComponents() {
    const std::size_t count = updateList_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = updateList_[i]) {
            c->Update();
        }
    }
    if (updateCount_ != updateList_.size()) {
        std::size_t out = 0;
        for (Component* c : updateList_) {
            if (c != nullptr) {
                c->updateIndex_ = out;
                updateList_[out++] = c;
            }
        }
        updateList_.resize(out);
    }
}

void Scene::Destroy(SceneObject& object) {
    if (!object.destroyed_ && !object.destroyPending_) {
        object.destroyPending_ = true;
        pendingDestroy_.push_back(&object);
    }
}

void Scene::DestroyPending() {
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        for (SceneObject* object : batch) {
            DestroyImmediate(*object);
        }
    }
}

void Scene::DestroyImmediate(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    DestroySubtree(object);
    Transform& t = object.transform_;
    if (t.parent_ != nullptr) {
        t.DetachFromParent();
    } else {
        std::erase(roots_, &object);
    }
}

void Scene::DestroySubtree(SceneObject& object) {
    const std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) {
        DestroySubtree(child->gameObject());
    }
    object.destroyed_ = true;
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyed_ = true;
        Sync(c);
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
}

void Scene::UnloadNonKept() {
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        if (!root->keepAcrossLoads_) {
            DestroyImmediate(*root);
        }
    }
    pendingDestroy_.clear();
    std::erase_if(pendingStarts_, [](const Component* c) { return c->destroyed_; });
    live_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

}  // namespace engine
