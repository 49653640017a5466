#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::tween {
namespace {

glm::quat AsQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
glm::vec4 AsVec4(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}

// Whole numbers move by the steps fully covered from the start: the linear value is cut towards
// the start value, so a count from 5 down to 0 shows 5 until a whole second has passed and reaches
// 0 only at the end. A value within this much of a whole number counts as reached, so that frame
// times that add up to a hair under a second still tick on that frame.
constexpr double WHOLE_TOLERANCE = 1e-4;

int WholeStepsValue(int from, int to, float eased) {
    const double covered = (static_cast<double>(to) - static_cast<double>(from)) * eased;
    const double nearest = std::round(covered);
    const double steps =
        std::abs(covered - nearest) < WHOLE_TOLERANCE ? nearest : std::trunc(covered);
    return static_cast<int>(static_cast<double>(from) + steps);
}

bool Survives(SceneObject* object) {
    return !object->destroyed() && object->transform().root().gameObject().keptAcrossLoads();
}

}  // namespace

glm::vec4 TweenState::Read() const {
    switch (property) {
        case TweenProperty::Position:
            return glm::vec4(transform->position(), 0.0f);
        case TweenProperty::LocalPosition:
            return glm::vec4(transform->localPosition(), 0.0f);
        case TweenProperty::LocalRotation:
        case TweenProperty::LocalAxisAdd:
            return AsVec4(transform->localRotation());
        case TweenProperty::LocalScale:
            return glm::vec4(transform->localScale(), 0.0f);
        case TweenProperty::UniformScale:
            return glm::vec4(transform->localScale().x, 0.0f, 0.0f, 0.0f);
        case TweenProperty::Float:
            return glm::vec4(getFloat(), 0.0f, 0.0f, 0.0f);
        case TweenProperty::Vector2:
            return glm::vec4(getVector2(), 0.0f, 0.0f);
        case TweenProperty::Vector3:
            return glm::vec4(getVector3(), 0.0f);
        case TweenProperty::Int:
            break;
    }
    return glm::vec4(0.0f);
}

void TweenState::CaptureStart() {
    if (property == TweenProperty::Int) {
        intFrom = getInt();
    } else {
        from = Read();
    }
}

float TweenState::Distance() const {
    switch (property) {
        case TweenProperty::LocalRotation: {
            const float cosHalf = std::min(1.0f, std::abs(glm::dot(AsQuat(from), AsQuat(to))));
            return glm::degrees(2.0f * std::acos(cosHalf));
        }
        case TweenProperty::LocalAxisAdd:
            return glm::length(glm::vec3(to));
        case TweenProperty::Int:
            return std::abs(static_cast<float>(intTo) - static_cast<float>(intFrom));
        default:
            return glm::length(to - from);
    }
}

void TweenState::ApplyLength() {
    if (!speedBased) {
        duration = std::max(0.0f, length);
        return;
    }
    // Without a positive speed the tween never gets anywhere: it holds its start value.
    duration = length > 0.0f ? static_cast<double>(Distance()) / length
                             : std::numeric_limits<double>::infinity();
}

void TweenState::Rewind() {
    elapsed = 0.0;
    ++epoch;
    if (!TargetGone()) {
        Write(0.0f);
    }
}

float TweenState::Progress(bool& finished) {
    finished = false;
    if (loops >= 0 && elapsed >= duration * loops) {
        finished = true;
        // An even number of back-and-forth passes ends where it began.
        return loopType == LoopType::Yoyo && loops % 2 == 0 ? 0.0f : 1.0f;
    }
    if (!(duration > 0.0)) {
        return 1.0f;  // an endless loop of no length sits at its end
    }
    if (loops < 0 && std::isfinite(duration) && elapsed >= 2.0 * duration) {
        // Keeps the clock of an endless loop small (and exact) by dropping whole out-and-back
        // pairs, which changes neither the pass parity nor the place within it.
        elapsed = std::fmod(elapsed, 2.0 * duration);
    }
    const double passes = elapsed / duration;
    const double pass = std::floor(passes);
    const float t = static_cast<float>(passes - pass);
    const bool backwards = loopType == LoopType::Yoyo && std::fmod(pass, 2.0) != 0.0;
    return backwards ? 1.0f - t : t;
}

bool TweenState::Advance(float dt) {
    elapsed += dt;
    bool finished = false;
    const float t = Progress(finished);
    Write(Evaluate(ease, t));
    return finished;
}

void TweenState::Write(float eased) {
    switch (property) {
        case TweenProperty::Position:
            transform->SetPosition(glm::vec3(glm::mix(from, to, eased)));
            return;
        case TweenProperty::LocalPosition:
            transform->SetLocalPosition(glm::vec3(glm::mix(from, to, eased)));
            return;
        case TweenProperty::LocalRotation:
            transform->SetLocalRotation(glm::slerp(AsQuat(from), AsQuat(to), eased));
            return;
        case TweenProperty::LocalAxisAdd:
            transform->SetLocalRotation(AsQuat(from) * QuatFromEuler(glm::vec3(to) * eased));
            return;
        case TweenProperty::LocalScale:
            transform->SetLocalScale(glm::vec3(glm::mix(from, to, eased)));
            return;
        case TweenProperty::UniformScale:
            transform->SetLocalScale(glm::vec3(glm::mix(from.x, to.x, eased)));
            return;
        case TweenProperty::Float:
            setFloat(glm::mix(from, to, eased).x);
            return;
        case TweenProperty::Vector2:
            setVector2(glm::vec2(glm::mix(from, to, eased)));
            return;
        case TweenProperty::Vector3:
            setVector3(glm::vec3(glm::mix(from, to, eased)));
            return;
        case TweenProperty::Int:
            setInt(WholeStepsValue(intFrom, intTo, eased));
            return;
    }
}

bool TweenState::TargetGone() const {
    return (target != nullptr && target->destroyed()) || (link != nullptr && link->destroyed());
}

bool TweenState::SurvivesSceneLoad() const {
    return target != nullptr && Survives(target) && (link == nullptr || Survives(link));
}

void TweenState::Clear() {
    const std::uint32_t keptGeneration = generation;
    *this = TweenState{};
    generation = keptGeneration;
}

}  // namespace engine::tween
