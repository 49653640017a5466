#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

// Small functions shared by the game: random draws with explicit ends, range tests, a remap,
// child lookups, an arc path, a timed rotation and the cached main camera.
class OrrUtils {
public:
    // Random numbers from the engine's uniform source.
    static int RandomBetweenInclusive(int min, int max);
    static int RandomBetweenExclusive(int min, int max);
    static float RandomBetweenInclusive(float min, float max);
    // Every integer from `from` to `to` once, in random order; from > to + 1 is invalid.
    static std::vector<int> GenerateRandomUniqueNumbersBetweenInclusive(int from, int to);

    // Numbers and ranges.
    static float Remap(float iMin, float iMax, float oMin, float oMax, float value);
    static bool IsInDeadzone(float oldValue, float newValue, float deadZone);
    static bool IsBetweenInclusive(float start, float end, float value);
    static bool IsBetweenExclusive(float start, float end, float value);

    // The scene's main camera, looked up again when the cached one is gone.
    static engine::Camera* Camera();

    // Scene hierarchy. GetChildren throws "The parent has no child" for a childless parent.
    static std::vector<engine::SceneObject*> GetChildren(engine::SceneObject& parent);
    static std::vector<engine::Transform*> GetChildren(engine::Transform& parent);
    // Depth-first pre-order, the parent itself first; exact names.
    static engine::SceneObject* FindChildWithNameRecursively(engine::Transform& parent,
                                                             std::string_view name);
    // For each child in order: its first T, then the results below it; the parent's own excluded.
    template <class T>
    static std::vector<T*> GetAllChildrenOfTypeRecursively(engine::Transform& parent) {
        std::vector<T*> found;
        for (engine::Transform* child : parent.children()) {
            if (T* t = child->gameObject().GetComponent<T>()) {
                found.push_back(t);
            }
            auto below = GetAllChildrenOfTypeRecursively<T>(*child);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
    static std::vector<glm::vec3> ToPositions(const std::vector<engine::Transform*>& transforms);
    static std::vector<float> ToZs(const std::vector<glm::vec3>& positions);
    static void ResetTransform(engine::Transform& transform);
    // Destroy the first 50 children (now, or at the end of the frame); more than 50 throws
    // "parent has more than 50 children!!\ndeleted the first 50" after destroying those.
    static void DestroyAllChildernImmediately(engine::Transform& parent);
    static void DestroyAllChildern(engine::Transform& parent);
    static std::string GetActiveSceneName();

    // Motion.
    static std::vector<glm::vec3> GenerateSlerpPath(glm::vec3 source, glm::vec3 destinaiton,
                                                    int nodeCounts, float curvature);
    // A routine (run it on a component) that turns t to the Euler angles endValue over
    // `duration` seconds of game time, overwriting other changes until it finishes.
    static engine::Routine LerpRotationNoFollowLinear(engine::Transform& t, glm::vec3 endValue,
                                                      float duration);

private:
    static void DestroyChildren(engine::Transform& parent, bool immediately);
    static inline engine::Camera* camera = nullptr;
};
