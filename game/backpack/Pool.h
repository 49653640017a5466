#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RingQueue.h"
#include "engine/core/StateReporter.h"
#include "engine/scene/FieldsFwd.h"
#include "game/frame/Enums.h"
#include "game/frame/tuning/PoolObject.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class PoolObjectsSO;

// Keeps deactivated copies of every pooled kind (loose stones, the stones shown on the back) and
// hands them out first in, first out, so that play makes new objects only when a kind runs dry.
// One per scene: it registers itself in a process-wide slot when it is created. Copies live under
// one group object per kind at the scene root ("Pool_" and the kind's name), at the origin with
// no rotation or scale, so a copy's local position is its world position.
class Pool : public engine::Component, public engine::StateReporter {
public:
    // The registered pool; throws when there is none (or it was destroyed).
    static Pool& Instance();
    static void SetInstance(Pool* pool) { instance_ = pool; }

    // An object of the kind, inactive: the oldest idle copy, or a new one when none is idle.
    // The caller places and activates it. Throws for a kind the pool does not keep.
    engine::SceneObject& Get(PoolObjectTag poolObjectTag);
    // Deactivates the object and queues it as the kind given (neither moved nor inspected).
    void Return(PoolObjectTag poolObjectTag, engine::SceneObject& usedGameObjcet);

    // Idle copies of a kind now (0 for a kind the pool does not keep).
    std::size_t QueuedCount(PoolObjectTag tag) const;
    // Copies of a kind made so far, and those of them switched on now (their own active flag,
    // wherever their users have moved them): a copy handed out is on, an idle one off.
    std::size_t MadeCount(PoolObjectTag tag) const;
    std::size_t SwitchedOnCount(PoolObjectTag tag) const;

    // "pool": per kind, the idle copies and the active ones of those it made (wherever their
    // users have moved them).
    void ReportState(nlohmann::json& state) const override;
    static void Describe(engine::scene::FieldsOf<Pool>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Transform& GroupOf(PoolObjectTag tag);
    engine::SceneObject& MakeCopy(const PoolObject& record, engine::Transform& group);

    static inline Pool* instance_ = nullptr;

    const PoolObjectsSO* poolObjectsSO = nullptr;
    std::vector<PoolObject> poolObjects;
    std::unordered_map<PoolObjectTag, engine::Transform*> poolObjectParents;
    std::unordered_map<PoolObjectTag, PoolObject> poolObjectsDic;
    std::unordered_map<PoolObjectTag, engine::RingQueue<engine::SceneObject*>> poolsDic;
    // Every copy made, per kind, for the state report: users may re-parent what they hold.
    std::unordered_map<PoolObjectTag, std::vector<engine::SceneObject*>> copiesMade;
};
