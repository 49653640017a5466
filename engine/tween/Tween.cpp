/*
 * Carries calls on a tween handle over to the TweenState that the runner holds. Each call looks
 * the state up afresh by index and generation, so a handle whose tween has ended gets null and the
 * call does nothing. Setters change fields in place for the runner's later steps, and a change
 * that affects the length of a pass also calls ApplyLength. Ending a tween goes through the
 * runner, which keeps the counts.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenState.h"

namespace engine::tween {
namespace {

// How many numbers the end value of a property has; 0 for a whole number.
int ArityOf(TweenProperty property) {
    switch (property) {
        case TweenProperty::Int:
            return 0;
        case TweenProperty::Float:
        case TweenProperty::UniformScale:
            return 1;
        case TweenProperty::Vector2:
            return 2;
        default:
            // LocalRotation belongs here too: its end arrives as three Euler angles, although it
            // is stored as the four numbers of a quaternion.
            return 3;
    }
}

}  // namespace

TweenState* Tween::State() const {
    if (runner_ == nullptr) {
        return nullptr;
    }
    GEM_ASSERT(runner_->serial_ == runnerSerial_, "a tween handle used after its runner was gone");
    return runner_->Find(index_, generation_);
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = State()) {
        s->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = State()) {
        // Any negative count becomes -1, endless, and 0 becomes 1: SetLoops(-5) loops for ever,
        // SetLoops(0) plays once.
        s->loops = loops < 0 ? -1 : std::max(loops, 1);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetSpeedBased() {
    if (TweenState* s = State()) {
        s->speedBased = true;
        // The duration must follow the new reading at once: a given 2 over a distance of 6 now
        // means 3 seconds.
        s->ApplyLength();
    }
    return *this;
}

Tween& Tween::SetUnscaledTime() {
    if (TweenState* s = State()) {
        s->unscaledTime = true;
    }
    return *this;
}

Tween& Tween::SetLink(SceneObject& object) {
    if (TweenState* s = State()) {
        s->link = &object;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* s = State()) {
        // There is one callback of each kind, so a later call replaces the earlier one.
        s->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = State()) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Pause() {
    // Only a playing tween can pause. A completed one, seen from inside OnComplete, must stay
    // Completed or the runner's step would not end it.
    if (TweenState* s = State(); s != nullptr && s->status == TweenStatus::Playing) {
        s->status = TweenStatus::Paused;
    }
}

void Tween::Play() {
    if (TweenState* s = State(); s != nullptr && s->status == TweenStatus::Paused) {
        s->status = TweenStatus::Playing;
    }
}

void Tween::Restart() {
    if (TweenState* s = State()) {
        // Inside OnComplete this status tells the runner's step that the tween goes on and must
        // not be killed.
        s->status = TweenStatus::Playing;
        s->Rewind();
    }
}

void Tween::Kill() {
    if (TweenState* s = State()) {
        runner_->Kill(*s);
    }
}

void Tween::ChangeEnd(int arity, const glm::vec4& end, int intEnd, bool snapStartValue) {
    TweenState* s = State();
    if (s == nullptr) {
        return;
    }
    GEM_ASSERT(arity == ArityOf(s->property), "ChangeEndValue with an end of another kind");
    if (arity != ArityOf(s->property)) {
        return;
    }
    // The start is captured before ApplyLength, since a speed-based duration depends on the
    // distance from start to end. When the target is gone there is no value to read, and the old
    // start stays.
    if (snapStartValue && !s->TargetGone()) {
        s->CaptureStart();
    }
    // The end is converted just as LocalRotate does it; LocalAxisAdd keeps its plain angles and
    // takes the other branch.
    if (s->property == TweenProperty::LocalRotation) {
        const glm::quat q = QuatFromEuler(glm::vec3(end));
        s->to = glm::vec4(q.x, q.y, q.z, q.w);
    } else {
        s->to = end;
    }
    s->intTo = intEnd;
    s->ApplyLength();
    // Only a completed tween is set playing again; a paused one is rewound but stays paused until
    // Play.
    if (s->status == TweenStatus::Completed) {
        s->status = TweenStatus::Playing;
    }
    s->Rewind();
}

Tween& Tween::ChangeEndValue(float end, bool snapStartValue) {
    ChangeEnd(1, glm::vec4(end, 0.0f, 0.0f, 0.0f), 0, snapStartValue);
    return *this;
}

Tween& Tween::ChangeEndValue(int end, bool snapStartValue) {
    // A whole number travels beside the vector, not through a float, which holds integers exactly
    // only up to 16777216.
    ChangeEnd(0, glm::vec4(0.0f), end, snapStartValue);
    return *this;
}

Tween& Tween::ChangeEndValue(const glm::vec2& end, bool snapStartValue) {
    ChangeEnd(2, glm::vec4(end, 0.0f, 0.0f), 0, snapStartValue);
    return *this;
}

Tween& Tween::ChangeEndValue(const glm::vec3& end, bool snapStartValue) {
    ChangeEnd(3, glm::vec4(end, 0.0f), 0, snapStartValue);
    return *this;
}

bool Tween::IsActive() const {
    // Still true inside OnComplete, where the tween is Completed and IsPlaying is already false.
    return State() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenState* s = State();
    return s != nullptr && s->status == TweenStatus::Playing;
}

float Tween::Duration() const {
    const TweenState* s = State();
    return s != nullptr ? static_cast<float>(s->duration) : 0.0f;
}

}  // namespace engine::tween
