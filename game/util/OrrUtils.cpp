/*
 * Static helpers that work on their arguments or on the active scene; the one state kept between
 * calls is the cached camera pointer, shared by all callers. The two public destroy functions
 * differ just in the flag they pass to DestroyChildren, and GetChildren for objects goes through
 * the one for transforms. LerpRotationNoFollowLinear is a coroutine that uses its transform across
 * frames, so the transform must outlive it.
 */
#include "game/util/OrrUtils.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

int OrrUtils::RandomBetweenInclusive(int min, int max) {
    // The integer Range leaves out its upper end, hence the + 1: (1, 3) draws 1, 2 or 3.
    return engine::Random::Range(min, max + 1);
}

int OrrUtils::RandomBetweenExclusive(int min, int max) {
    // Range already leaves out max, so only min needs moving: (1, 4) draws 2 or 3. There must be
    // at least one integer between the two.
    return engine::Random::Range(min + 1, max);
}

float OrrUtils::RandomBetweenInclusive(float min, float max) {
    return engine::Random::Range(min, max);
}

std::vector<int> OrrUtils::GenerateRandomUniqueNumbersBetweenInclusive(int from, int to) {
    // Widened before subtracting, so that distant ends cannot overflow an int. from = 5, to = 4
    // gives 0 and an empty result; from = 6, to = 4 gives -1 and throws.
    const long long count = static_cast<long long>(to) - from + 1;
    if (count < 0) {
        throw std::invalid_argument("GenerateRandomUniqueNumbersBetweenInclusive: from (" +
                                    std::to_string(from) + ") is greater than to + 1 (" +
                                    std::to_string(to) + " + 1)");
    }
    std::vector<int> remaining;
    remaining.reserve(static_cast<std::size_t>(count));
    // The counter is wider than int because with `to` at the largest int, ++v would overflow
    // before the loop could end.
    for (long long v = from; v <= to; ++v) {
        remaining.push_back(static_cast<int>(v));
    }
    std::vector<int> result;
    result.reserve(remaining.size());
    while (!remaining.empty()) {
        // Drawing without replacement: k picks among the numbers still left, and erasing the pick
        // keeps it from coming up twice. Each erase shifts the tail, so the cost grows with the
        // square of the count.
        const auto k = static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(remaining.size())));
        result.push_back(remaining[k]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return result;
}

float OrrUtils::Remap(float iMin, float iMax, float oMin, float oMax, float value) {
    // Equal input ends would divide by zero, so they give oMin. Otherwise the share is clamped,
    // and values outside the input range land on an output end: from 0..10 to 100..200, 2.5 gives
    // 125 and 12 gives 200.
    const float t = iMin == iMax ? 0.0f : std::clamp((value - iMin) / (iMax - iMin), 0.0f, 1.0f);
    return oMin + (oMax - oMin) * t;
}

bool OrrUtils::IsInDeadzone(float oldValue, float newValue, float deadZone) {
    // The test is strict: a change of exactly deadZone counts as outside, and a deadZone of 0
    // holds nothing.
    return std::abs(newValue - oldValue) < deadZone;
}

bool OrrUtils::IsBetweenInclusive(float start, float end, float value) {
    return start <= value && value <= end;
}

bool OrrUtils::IsBetweenExclusive(float start, float end, float value) {
    return start < value && value < end;
}

engine::Camera* OrrUtils::Camera() {
    // Without an active scene the cache becomes null, so callers must expect null; the next call
    // then looks again.
    if (camera == nullptr || camera->gameObject().destroyed()) {
        engine::Scene* scene = engine::Scene::Active();
        camera = scene != nullptr ? engine::Camera::FindMain(*scene) : nullptr;
    }
    return camera;
}

std::vector<engine::Transform*> OrrUtils::GetChildren(engine::Transform& parent) {
    if (parent.childCount() == 0) {
        throw std::runtime_error("The parent has no child");
    }
    return parent.children();
}

std::vector<engine::SceneObject*> OrrUtils::GetChildren(engine::SceneObject& parent) {
    std::vector<engine::SceneObject*> objects;
    // This calls the Transform overload, so a childless parent throws here too.
    for (engine::Transform* child : GetChildren(parent.transform())) {
        objects.push_back(&child->gameObject());
    }
    return objects;
}

engine::SceneObject* OrrUtils::FindChildWithNameRecursively(engine::Transform& parent,
                                                            std::string_view name) {
    if (parent.gameObject().name() == name) {
        return &parent.gameObject();
    }
    for (engine::Transform* child : parent.children()) {
        if (engine::SceneObject* found = FindChildWithNameRecursively(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<glm::vec3> OrrUtils::ToPositions(const std::vector<engine::Transform*>& transforms) {
    std::vector<glm::vec3> positions;
    positions.reserve(transforms.size());
    for (const engine::Transform* t : transforms) {
        positions.push_back(t->position());
    }
    return positions;
}

std::vector<float> OrrUtils::ToZs(const std::vector<glm::vec3>& positions) {
    std::vector<float> zs;
    zs.reserve(positions.size());
    for (const glm::vec3& p : positions) {
        zs.push_back(p.z);
    }
    return zs;
}

void OrrUtils::ResetTransform(engine::Transform& transform) {
    transform.SetLocalPosition(glm::vec3(0.0f));
    // The glm constructor takes w first, so this is the identity rotation.
    transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
}

void OrrUtils::DestroyChildren(engine::Transform& parent, bool immediately) {
    constexpr std::size_t LIMIT = 50;
    // A copy, because destroying a child may change the parent's own list during the loop.
    const std::vector<engine::Transform*> children = parent.children();
    engine::Scene& scene = parent.gameObject().scene();
    for (std::size_t i = 0; i < children.size() && i < LIMIT; ++i) {
        if (immediately) {
            scene.DestroyImmediate(children[i]->gameObject());
        } else {
            scene.Destroy(children[i]->gameObject());
        }
    }
    if (children.size() > LIMIT) {
        throw std::runtime_error("parent has more than 50 children!!\ndeleted the first 50");
    }
}

void OrrUtils::DestroyAllChildernImmediately(engine::Transform& parent) {
    DestroyChildren(parent, true);
}

void OrrUtils::DestroyAllChildern(engine::Transform& parent) {
    DestroyChildren(parent, false);
}

std::string OrrUtils::GetActiveSceneName() {
    const engine::Scene* scene = engine::Scene::Active();
    return scene != nullptr ? scene->name() : std::string();
}

std::vector<glm::vec3> OrrUtils::GenerateSlerpPath(glm::vec3 source, glm::vec3 destinaiton,
                                                   int nodeCounts, float curvature) {
    std::vector<glm::vec3> points;
    if (nodeCounts <= 0) {
        return points;
    }
    // The centre lies `curvature` below the midpoint, so a positive value bends the path upwards.
    // From (0, 0, 0) to (4, 0, 0) with curvature 1 it is (2, -1, 0), both offsets are about 2.24
    // long, and the middle of the path rises to about y = 1.24. Curvature 0 makes the offsets
    // opposite, which leaves the plane of the turn to SlerpVectors.
    const glm::vec3 centre = (source + destinaiton) * 0.5f - glm::vec3(0.0f, curvature, 0.0f);
    const glm::vec3 a = source - centre;
    const glm::vec3 b = destinaiton - centre;
    points.reserve(static_cast<std::size_t>(nodeCounts));
    for (int i = 0; i < nodeCounts; ++i) {
        // A single node would divide 0 by 0; it is the source.
        const float t =
            nodeCounts == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(nodeCounts - 1);
        points.push_back(centre + engine::SlerpVectors(a, b, t));
    }
    return points;
}

engine::Routine OrrUtils::LerpRotationNoFollowLinear(engine::Transform& t, glm::vec3 endValue,
                                                     float duration) {
    float elapsed = 0.0f;
    const glm::quat start = t.rotation();
    const glm::quat end = engine::QuatFromEuler(endValue);
    const engine::Time& time = t.gameObject().scene().world().time();
    // A duration of zero or less skips the loop, so the division never sees zero and the end
    // rotation is set at once.
    while (elapsed < duration) {
        t.SetRotation(engine::NlerpRotations(start, end, elapsed / duration));
        elapsed += time.deltaTime();
        co_await engine::NextFrame{};
    }
    // The last write in the loop falls short of the end: with duration 1 and frames of 0.4 it
    // writes the shares 0, 0.4 and 0.8. This sets the end exactly.
    t.SetRotation(end);
}
