/*
 * Keeps the object tree of a world and turns changes to it into component life steps. Attaching,
 * switching, reparenting and destroying lead to Sync, which compares the state a component should
 * have with the one it has and runs Awake, OnEnable or OnDisable for the difference. Sync also
 * feeds the update lists, the type index and the start queue, which RunPendingStarts and
 * UpdateComponents work through. Destroyed objects are marked and unlinked at once but freed only
 * in UnloadNonKept, so raw pointers held in the lists stay valid until then.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world) : world_(world) {
    static std::uint64_t scenes = 0;
    serial_ = ++scenes;
    index_.SetActiveSource(&updateList_);
    index_.SetScene(this);
}

Scene::~Scene() {
    // Another scene may have been made active since; its pointer must survive this destructor.
    if (active_ == this) {
        active_ = nullptr;
    }
    // The world is going away: no life steps, just free.
    pendingStarts_.clear();
    updateList_.clear();
    updaters_.clear();
    index_.Clear();
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), nextId_++));
    SceneObject& object = *objects_.back();
    if (parent != nullptr) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        ++hierarchyVersion_;
    } else {
        roots_.push_back(&object);
        object.activeInHierarchy_ = true;
    }
    return object;
}

// For "Island/Rock/Model" the root name is "Island" and the transform searches for "Rock/Model".
// Only the first live root of that name is tried: if the rest is not found under it, a second root
// with the same name is not searched.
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
    child.Changed();
    ++hierarchyVersion_;
    // Comes last, because the life steps it may run should see the object in its new place.
    RefreshSubtree(child.gameObject(),
                   parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void Scene::RefreshActivation(SceneObject& object) {
    const Transform* parent = object.transform_.parent_;
    RefreshSubtree(object, parent == nullptr || parent->gameObject().activeInHierarchy_);
}

// Stops where the computed activity equals the stored one: everything below depends on that value
// and its own switches, so it is already right. Switching off a parent leaves a child that was
// already off untouched.
void Scene::RefreshSubtree(SceneObject& object, bool parentActive) {
    const bool active = parentActive && object.activeSelf_ && !object.destroyed_;
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    if (live_) {
        // By index, since a life step may attach a component and make the vector reallocate.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Sync(*object.components_[i]);
        }
    }
    // The children as they are now, on a stack shared with nested calls (a life step may switch
    // other objects), so that steady switching allocates nothing.
    const std::size_t base = refreshStack_.size();
    const std::vector<Transform*>& children = object.transform_.children_;
    refreshStack_.insert(refreshStack_.end(), children.begin(), children.end());
    const std::size_t end = refreshStack_.size();
    for (std::size_t i = base; i < end; ++i) {
        // The stack is indexed afresh because nested calls may reallocate it, and the activity is
        // read again because a life step may have switched this object meanwhile.
        RefreshSubtree(refreshStack_[i]->gameObject(), object.activeInHierarchy_);
    }
    refreshStack_.resize(base);
}

// Safe to repeat: with nothing to change it does nothing. Each flag is set before its life step
// runs, so a nested Sync from inside that step does not run it twice.
void Scene::Sync(Component& c) {
    if (!live_) {
        return;
    }
    const SceneObject& owner = *c.owner_;
    if (owner.activeInHierarchy_ && !c.destroyed_ && !c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may itself disable or destroy the component.
    const bool want = owner.activeInHierarchy_ && c.enabled_ && !c.destroyed_;
    if (want && !c.active_) {
        c.active_ = true;
        // A component switched off and on again before the lists are compacted still has its
        // entry; the flag keeps it from being listed twice.
        if (!c.inUpdateList_) {
            c.inUpdateList_ = true;
            updateList_.push_back(&c);
        }
        if (!c.inUpdaters_ && c.updates_) {
            c.inUpdaters_ = true;
            updaters_.push_back(&c);
        }
        ++updateCount_;
        index_.Added(c);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
        c.OnEnable();
    } else if (!want && c.active_) {
        // The list entries stay for CompactUpdateList to drop, as this may run while
        // UpdateComponents is walking them.
        c.active_ = false;
        --updateCount_;
        updatersStale_ = updatersStale_ || c.inUpdaters_;
        index_.Removed(c);
        world_.routines().StopAllOf(&c);
        c.OnDisable();
    }
}

void Scene::OnComponentAttached(Component& component) {
    index_.Attached(component);
    Sync(component);
}

// Sync returned early until now, so live_ has to be set before this pass can wake and enable what
// was built.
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
        // Taken out while it runs: a start that runs the pending starts itself gets a list of its
        // own. Components queued by these starts wait in pendingStarts_ for the next round.
        std::vector<QueuedStart> batch = std::move(startBatch_);
        batch.clear();
        for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
            Component* c = pendingStarts_[i];
            batch.push_back({startOrder_ ? startOrder_(*c) : 0, i, c});
        }
        pendingStarts_.clear();
        // The queue position breaks ties, as std::sort is not stable: orders 5, 0, 5 run as the
        // second, the first, then the third.
        std::sort(batch.begin(), batch.end(), [](const QueuedStart& a, const QueuedStart& b) {
            return a.order != b.order ? a.order < b.order : a.queued < b.queued;
        });
        for (const QueuedStart& queued : batch) {
            Component* c = queued.component;
            c->startQueued_ = false;
            // One switched off since it was queued is skipped; with startQueued_ cleared, Sync
            // queues it again at its next activation.
            if (c->active_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
        startBatch_ = std::move(batch);
    }
}

void Scene::UpdateComponents() {
    // Components activated during the step wait for the next frame.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = updaters_[i]; c->active_) {
            c->Update();
            updatersStale_ = updatersStale_ || !c->updates_;
        }
    }
    CompactUpdateList();
}

void Scene::CompactUpdateList() {
    if (updatersStale_) {
        // Keeps the order of the rest, so that the walk is the walk over every active component
        // without those whose Update does nothing.
        std::erase_if(updaters_, [](Component* c) {
            const bool drop = !c->active_ || !c->updates_;
            c->inUpdaters_ = !drop;
            return drop;
        });
        updatersStale_ = false;
    }
    // Each active component is listed once, so equal sizes mean that no inactive entry is left.
    // With 5 listed and 3 active, the 3 move forward in order and the other 2 are cut off.
    if (updateCount_ == updateList_.size()) {
        return;
    }
    std::size_t out = 0;
    for (Component* c : updateList_) {
        if (c->active_) {
            updateList_[out++] = c;
        } else {
            c->inUpdateList_ = false;
        }
    }
    updateList_.resize(out);
}

void Scene::Destroy(SceneObject& object) {
    if (!object.destroyed_ && !object.destroyPending_) {
        object.destroyPending_ = true;
        pendingDestroy_.push_back(&object);
    }
}

// Repeats until OnDisable and OnDestroy steps queue nothing more. An object already destroyed
// along with its parent is passed over by DestroyImmediate.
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
    // Runs before the unlinking, so the life steps still find the object under its parent.
    DestroySubtree(object);
    ++hierarchyVersion_;
    Transform& t = object.transform_;
    if (t.parent_ != nullptr) {
        t.DetachFromParent();
    } else {
        std::erase(roots_, &object);
    }
}

// Children go first, from a copy because life steps may change the list. Setting destroyed_ before
// Sync makes it run OnDisable on an active component; OnDestroy follows only for one that was
// awoken.
void Scene::DestroySubtree(SceneObject& object) {
    const std::vector<Transform*> children = object.transform_.children_;
    for (Transform* child : children) {
        DestroySubtree(child->gameObject());
    }
    object.destroyed_ = true;
    object.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.destroyed_) {
            index_.Detached(c);
        }
        c.destroyed_ = true;
        Sync(c);
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
    }
}

void Scene::UnloadNonKept() {
    // A copy, since DestroyImmediate erases from roots_.
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* root : roots) {
        if (!root->keepAcrossLoads_) {
            DestroyImmediate(*root);
        }
    }
    pendingDestroy_.clear();
    // Pointers to destroyed components must leave the start queue and update lists before objects_
    // frees them below.
    std::erase_if(pendingStarts_, [](const Component* c) { return c->destroyed_; });
    CompactUpdateList();
    live_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; });
}

}  // namespace engine
