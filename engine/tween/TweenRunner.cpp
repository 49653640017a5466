/*
 * Runs tweens held in fixed chunks of reusable slots, which handles name by index and generation.
 * A factory method opens a slot, stores its target or accessors, and hands over to Launch, which
 * captures the start, sets the end and returns the handle. Step then advances the slots listed in
 * order_, in the order they were opened, and runs their callbacks. Killing only marks a slot and
 * makes its handles stale; Compact, at the end of Step, clears it and puts it back on the free
 * list.
 */
#include "engine/tween/TweenRunner.h"

#include <atomic>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::tween {
namespace {

std::atomic<std::uint32_t> runnersMade{0};

}  // namespace

// The first runner gets serial 1, so the 0 in a default handle does not match it.
TweenRunner::TweenRunner() : serial_(++runnersMade) {}

TweenRunner::~TweenRunner() = default;

// Resolves a handle to its slot, or null once that tween has ended, even if the slot now holds
// another tween.
TweenState* TweenRunner::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= chunks_.size() * CHUNK_SIZE) {
        return nullptr;
    }
    TweenState& s = Slot(index);
    // Completed counts as live because that is the status while onComplete runs: a handle used
    // inside the callback must still reach its tween.
    const bool live = s.status == TweenStatus::Playing || s.status == TweenStatus::Paused ||
                      s.status == TweenStatus::Completed;
    return live && s.generation == generation ? &s : nullptr;
}

// Takes a free slot and lists it for stepping, adding a chunk when none is left. Chunks are held
// by pointer, so growth leaves existing states where they are and Step can keep its reference
// while a callback makes new tweens.
std::uint32_t TweenRunner::Open(TweenProperty property, Transform* transform, SceneObject* target) {
    if (free_.empty()) {
        const auto first = static_cast<std::uint32_t>(chunks_.size() * CHUNK_SIZE);
        chunks_.push_back(std::make_unique<Chunk>());
        // Room for every slot up front, so that freeing and ordering never allocate in a step.
        free_.reserve(chunks_.size() * CHUNK_SIZE);
        order_.reserve(chunks_.size() * CHUNK_SIZE);
        // Pushed from high to low because slots are taken from the back: a new chunk hands out its
        // lowest index first.
        for (std::uint32_t i = CHUNK_SIZE; i-- > 0;) {
            free_.push_back(first + i);
        }
    }
    const std::uint32_t index = free_.back();
    free_.pop_back();
    order_.push_back(index);
    ++live_;
    TweenState& s = Slot(index);
    s.status = TweenStatus::Playing;
    s.property = property;
    s.transform = transform;
    s.target = target;
    return index;
}

// Shared last stage of every factory method. Accessors must be in the slot before this call, since
// the start is captured here.
Tween TweenRunner::Launch(std::uint32_t index, const glm::vec4& to, int intTo, float duration) {
    TweenState& s = Slot(index);
    s.CaptureStart();
    s.to = to;
    s.intTo = intTo;
    s.length = duration;
    s.ApplyLength();
    return Tween(this, serial_, index, s.generation);
}

Tween TweenRunner::Move(Transform& transform, const glm::vec3& end, float duration) {
    const auto index = Open(TweenProperty::Position, &transform, &transform.gameObject());
    return Launch(index, glm::vec4(end, 0.0f), 0, duration);
}

Tween TweenRunner::LocalMove(Transform& transform, const glm::vec3& end, float duration) {
    const auto index = Open(TweenProperty::LocalPosition, &transform, &transform.gameObject());
    return Launch(index, glm::vec4(end, 0.0f), 0, duration);
}

Tween TweenRunner::LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                               RotateMode mode) {
    // The angles stay in degrees here: as a quaternion, a turn of 360 about an axis would be the
    // same rotation as no turn.
    if (mode == RotateMode::LocalAxisAdd) {
        const auto index = Open(TweenProperty::LocalAxisAdd, &transform, &transform.gameObject());
        return Launch(index, glm::vec4(eulerDegrees, 0.0f), 0, duration);
    }
    const auto index = Open(TweenProperty::LocalRotation, &transform, &transform.gameObject());
    const glm::quat q = QuatFromEuler(eulerDegrees);
    return Launch(index, glm::vec4(q.x, q.y, q.z, q.w), 0, duration);
}

Tween TweenRunner::LocalScale(Transform& transform, const glm::vec3& end, float duration) {
    const auto index = Open(TweenProperty::LocalScale, &transform, &transform.gameObject());
    return Launch(index, glm::vec4(end, 0.0f), 0, duration);
}

// The single factor travels in x; the other components are unused filler.
Tween TweenRunner::Scale(Transform& transform, float end, float duration) {
    const auto index = Open(TweenProperty::UniformScale, &transform, &transform.gameObject());
    return Launch(index, glm::vec4(end, 0.0f, 0.0f, 0.0f), 0, duration);
}

Tween TweenRunner::ToFloat(std::function<float()> get, std::function<void(float)> set, float end,
                           float duration, SceneObject* target) {
    const auto index = Open(TweenProperty::Float, nullptr, target);
    TweenState& s = Slot(index);
    s.getFloat = std::move(get);
    s.setFloat = std::move(set);
    return Launch(index, glm::vec4(end, 0.0f, 0.0f, 0.0f), 0, duration);
}

Tween TweenRunner::ToVector2(std::function<glm::vec2()> get,
                             std::function<void(const glm::vec2&)> set, const glm::vec2& end,
                             float duration, SceneObject* target) {
    const auto index = Open(TweenProperty::Vector2, nullptr, target);
    TweenState& s = Slot(index);
    s.getVector2 = std::move(get);
    s.setVector2 = std::move(set);
    return Launch(index, glm::vec4(end, 0.0f, 0.0f), 0, duration);
}

Tween TweenRunner::ToVector3(std::function<glm::vec3()> get,
                             std::function<void(const glm::vec3&)> set, const glm::vec3& end,
                             float duration, SceneObject* target) {
    const auto index = Open(TweenProperty::Vector3, nullptr, target);
    TweenState& s = Slot(index);
    s.getVector3 = std::move(get);
    s.setVector3 = std::move(set);
    return Launch(index, glm::vec4(end, 0.0f), 0, duration);
}

Tween TweenRunner::ToInt(std::function<int()> get, std::function<void(int)> set, int end,
                         float duration, SceneObject* target) {
    const auto index = Open(TweenProperty::Int, nullptr, target);
    TweenState& s = Slot(index);
    s.getInt = std::move(get);
    s.setInt = std::move(set);
    // The end goes in as an int because a float cannot hold every int exactly: 16777217 would
    // become 16777216.
    return Launch(index, glm::vec4(0.0f), end, duration);
}

// Must be called once per tween, or the counts drift. The slot is not cleared or freed here, since
// Step may be inside one of its callbacks; the new generation alone cuts off existing handles.
void TweenRunner::Kill(TweenState& state) {
    state.status = TweenStatus::Killed;
    ++state.generation;
    --live_;
    ++killed_;
}

void TweenRunner::KillAll() {
    for (const std::uint32_t index : order_) {
        TweenState& s = Slot(index);
        // Slots killed since the last Compact are still listed and must not be counted twice.
        if (s.status != TweenStatus::Killed) {
            Kill(s);
        }
    }
}

void TweenRunner::KillAllExceptKept() {
    for (const std::uint32_t index : order_) {
        TweenState& s = Slot(index);
        if (s.status != TweenStatus::Killed && !s.SurvivesSceneLoad()) {
            Kill(s);
        }
    }
}

void TweenRunner::Step(World& world) {
    const float scaled = world.time().deltaTime();
    const float real = world.time().unscaledDeltaTime();
    // Tweens made by callbacks during this step are appended beyond `count`; they wait a frame.
    const std::size_t count = order_.size();
    // Indexed rather than iterated, because a callback that makes a tween appends to order_ and
    // may reallocate it.
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = Slot(order_[i]);
        if (s.status != TweenStatus::Playing && s.status != TweenStatus::Paused) {
            continue;
        }
        // Paused tweens end with their target too, so that IsActive tells the truth.
        if (s.TargetGone()) {
            Kill(s);
            continue;
        }
        if (s.status == TweenStatus::Paused) {
            continue;
        }
        const float dt = s.unscaledTime ? real : scaled;
        // With a time scale of 0 scaled tweens stop here, without an onUpdate call, while unscaled
        // ones go on with real time.
        if (dt <= 0.0f) {
            continue;
        }
        const bool finished = s.Advance(dt);
        // Taken before the callback, so that a change made inside it shows up as a difference and
        // the now outdated `finished` is dropped.
        const std::uint32_t generation = s.generation;
        const std::uint32_t epoch = s.epoch;
        if (s.onUpdate) {
            s.onUpdate();
            // The callback may have killed, rewound or paused the tween: that decides.
            if (s.generation != generation || s.epoch != epoch ||
                s.status != TweenStatus::Playing) {
                continue;
            }
        }
        if (!finished) {
            continue;
        }
        s.status = TweenStatus::Completed;
        if (s.onComplete) {
            s.onComplete();
        }
        // A callback that killed the tween has already raised the generation (say 5 to 6), and one
        // that started it over has changed the status; only an untouched tween is ended here.
        if (s.generation == generation && s.status == TweenStatus::Completed) {
            Kill(s);
        }
    }
    if (killed_ > 0) {
        Compact();
    }
}

// Closes the gaps in place and keeps the stepping order: with 7 killed, 4, 7, 2 becomes 4, 2 and 7
// is the next slot Open takes. Runs after the loop in Step, whose positions it would shift.
void TweenRunner::Compact() {
    std::size_t kept = 0;
    for (const std::uint32_t index : order_) {
        TweenState& s = Slot(index);
        if (s.status == TweenStatus::Killed) {
            s.Clear();
            free_.push_back(index);
        } else {
            order_[kept++] = index;
        }
    }
    order_.resize(kept);
    killed_ = 0;
}

}  // namespace engine::tween
