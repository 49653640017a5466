/*
 * Keeps idle scene objects in one queue per tag and makes a new one when a queue is empty. Awake
 * claims the process-wide slot, and Start then copies the tuning list, creates the group objects
 * and fills the queues. Until Start has run, Get and Return find no queue and throw. MakeCopy is
 * the single place where copies are created, so copiesMade also lists those that are out of the
 * queues, and the counts and state report rely on it.
 */
#include "game/backpack/Pool.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneDocument.h"
#include "game/frame/tuning/PoolObjectsSO.h"

namespace {

constexpr const char* GROUP_PREFIX = "Pool_";

std::runtime_error NoKey(PoolObjectTag tag, const char* map) {
    return std::runtime_error(std::string(engine::EnumName(tag)) + " does not exist as a Key in " +
                              map);
}

}  // namespace

Pool& Pool::Instance() {
    if (instance_ == nullptr || instance_->gameObject().destroyed()) {
        throw std::runtime_error(
            "No Pool found in scene or it has been accessed before it's awake was called");
    }
    return *instance_;
}

void Pool::Describe(engine::scene::FieldsOf<Pool>& f) {
    f.Field("poolObjectsSO", &Pool::poolObjectsSO);
}

void Pool::Awake() {
    // A slot that still points to a destroyed pool may be taken over; only a second live pool is
    // refused.
    if (instance_ != nullptr && instance_ != this && !instance_->gameObject().destroyed()) {
        throw std::runtime_error("There are more than 1 Pool in the scene");
    }
    instance_ = this;
}

void Pool::OnDestroy() {
    // A pool that was refused in Awake never owned the slot, so its destruction must not clear the
    // live pool's registration.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

engine::Transform& Pool::GroupOf(PoolObjectTag tag) {
    // The group is created on first request and cached, so Start and later Get calls for one tag
    // share the same parent.
    if (auto it = poolObjectParents.find(tag); it != poolObjectParents.end()) {
        return *it->second;
    }
    engine::SceneObject& group =
        world().scene().CreateObject(GROUP_PREFIX + std::string(engine::EnumName(tag)));
    poolObjectParents.emplace(tag, &group.transform());
    return group.transform();
}

engine::SceneObject& Pool::MakeCopy(const PoolObject& record, engine::Transform& group) {
    engine::SceneObject& copy = record.template_->Instantiate(&group);
    copy.SetActive(false);
    copiesMade[record.tag].push_back(&copy);
    return copy;
}

void Pool::Start() {
    poolObjects = poolObjectsSO->PoolObjects();
    poolObjectParents.reserve(poolObjects.size());
    for (const PoolObject& record : poolObjects) {
        GroupOf(record.tag);
    }
    poolObjectsDic.reserve(poolObjects.size());
    for (const PoolObject& record : poolObjects) {
        poolObjectsDic.emplace(record.tag, record);
    }
    poolsDic.reserve(poolObjects.size());
    for (const PoolObject& record : poolObjects) {
        // With an initialSize of 0 the loop makes nothing, but the tag still gets its queue, so
        // Get makes a copy on demand instead of throwing.
        engine::RingQueue<engine::SceneObject*> queue(static_cast<std::size_t>(record.initialSize));
        engine::Transform& group = GroupOf(record.tag);
        for (int i = 0; i < record.initialSize; ++i) {
            queue.push_back(&MakeCopy(record, group));
        }
        poolsDic.emplace(record.tag, std::move(queue));
    }
}

engine::SceneObject& Pool::Get(PoolObjectTag tag) {
    auto pool = poolsDic.find(tag);
    if (pool == poolsDic.end()) {
        throw NoKey(tag, "poolsDic");
    }
    if (!pool->second.empty()) {
        engine::SceneObject* oldest = pool->second.front();
        pool->second.pop_front();
        return *oldest;
    }
    auto record = poolObjectsDic.find(tag);
    if (record == poolObjectsDic.end()) {
        throw NoKey(tag, "poolObjectsDic");
    }
    // The new copy is not queued here; it joins the queue when it is returned. With an initialSize
    // of 2, a third Get in a row raises MadeCount to 3, and QueuedCount reaches 3 once all three
    // are back.
    return MakeCopy(record->second, GroupOf(tag));
}

void Pool::Return(PoolObjectTag tag, engine::SceneObject& usedGameObjcet) {
    auto pool = poolsDic.find(tag);
    if (pool == poolsDic.end()) {
        throw NoKey(tag, "poolsDic");
    }
    usedGameObjcet.SetActive(false);
    pool->second.push_back(&usedGameObjcet);
}

std::size_t Pool::QueuedCount(PoolObjectTag tag) const {
    auto pool = poolsDic.find(tag);
    return pool == poolsDic.end() ? 0 : pool->second.size();
}

std::size_t Pool::MadeCount(PoolObjectTag tag) const {
    auto made = copiesMade.find(tag);
    return made == copiesMade.end() ? 0 : made->second.size();
}

std::size_t Pool::SwitchedOnCount(PoolObjectTag tag) const {
    auto made = copiesMade.find(tag);
    if (made == copiesMade.end()) {
        return 0;
    }
    std::size_t on = 0;
    for (const engine::SceneObject* copy : made->second) {
        on += copy->activeSelf() ? 1 : 0;
    }
    return on;
}

void Pool::ReportState(nlohmann::json& state) const {
    nlohmann::json& kinds = state["pool"];
    // Starting from an empty object makes a pool without records report {} rather than null.
    kinds = nlohmann::json::object();
    for (const PoolObject& record : poolObjects) {
        int active = 0;
        if (auto made = copiesMade.find(record.tag); made != copiesMade.end()) {
            for (const engine::SceneObject* copy : made->second) {
                // This asks for the state in the hierarchy, while SwitchedOnCount reads the copy's
                // own flag, so the two can differ for a copy under an inactive parent.
                active += copy->activeInHierarchy() ? 1 : 0;
            }
        }
        kinds[std::string(engine::EnumName(record.tag))] = {{"queued", QueuedCount(record.tag)},
                                                            {"active", active}};
    }
}
