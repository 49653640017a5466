#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::tween {

// The value a tween drives.
enum class TweenProperty : std::uint8_t {
    Position,       // a transform's world position
    LocalPosition,  // a transform's local position
    LocalRotation,  // a transform's local rotation, the short way to a target rotation
    LocalAxisAdd,   // a transform's local rotation, Euler angles added about its own axes
    LocalScale,     // a transform's local scale
    UniformScale,   // a transform's local scale, the same number on all three axes
    Float,          // a number through a getter and a setter
    Vector2,        // two numbers through a getter and a setter
    Vector3,        // three numbers through a getter and a setter
    Int,            // a whole number through a getter and a setter
};

// Where a tween is in its life. Completed lasts only while its completion callback runs; a killed
// tween keeps its slot until the runner's next step frees it.
enum class TweenStatus : std::uint8_t { Free, Playing, Paused, Completed, Killed };

// One tween's settings and progress, kept by the runner in a slot that is reused after the tween
// ends. Values are held in one internal form: vectors padded to four numbers, rotations as
// quaternions (x, y, z, w), whole numbers apart.
struct TweenState {
    // Reads the driven value now, in the internal form.
    glm::vec4 Read() const;
    // Takes the current value as the start.
    void CaptureStart();
    // The way from start to end that a speed-based tween covers: units, or degrees for rotations.
    float Distance() const;
    // Sets the duration of one pass from `length`: seconds, or units per second when speed-based.
    void ApplyLength();
    // Puts the tween back at its start value and time 0 (without touching a vanished target).
    void Rewind();
    // Adds `dt` seconds and writes the value for the new time; true when the last pass has ended.
    bool Advance(float dt);
    // True when the target or the linked object has been destroyed.
    bool TargetGone() const;
    // True when the target and the linked object are kept across scene loads.
    bool SurvivesSceneLoad() const;
    // Empties the slot for reuse.
    void Clear();

    // The progress through the current pass that `elapsed` stands for (running backwards on the
    // return passes of a back-and-forth loop); `finished` when the last pass is over.
    float Progress(bool& finished);
    // Writes the value at an eased share of the way from start to end.
    void Write(float eased);

    TweenStatus status = TweenStatus::Free;
    TweenProperty property = TweenProperty::Float;
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    bool speedBased = false;
    bool unscaledTime = false;
    std::uint32_t generation = 1;  // changes when the tween is killed, so old handles go stale
    std::uint32_t epoch = 0;       // changes when the tween is rewound
    int loops = 1;                 // passes in all; negative for endless
    float length = 0.0f;           // as given: seconds, or units per second when speed-based
    double duration = 0.0;         // seconds of one pass
    double elapsed = 0.0;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    int intFrom = 0;
    int intTo = 0;
    Transform* transform = nullptr;
    SceneObject* target = nullptr;
    SceneObject* link = nullptr;
    // The getter and setter of a number tween, each of its own kind (held as given, so that making
    // a tween copies the callables into the slot without wrapping them again).
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec2()> getVector2;
    std::function<void(const glm::vec2&)> setVector2;
    std::function<glm::vec3()> getVector3;
    std::function<void(const glm::vec3&)> setVector3;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

}  // namespace engine::tween
