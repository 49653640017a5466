#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine::tween {

// Makes tweens and steps every one of them once a frame, in the tweens phase, in the order they
// were made (so of two tweens of one value the newer writes last). The runtime owns one and
// provides it as a world service: world().Service<TweenRunner>(). A tween's start value is read
// when it is made. Tweens live in reused slots, so stepping running tweens allocates nothing.
class TweenRunner final : public FrameSystem {
public:
    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // Tweens of a transform, from its current value to `end` over `duration` seconds. The
    // transform's object is the target: when it is destroyed the tween ends without touching it.
    Tween Move(Transform& transform, const glm::vec3& end, float duration);
    Tween LocalMove(Transform& transform, const glm::vec3& end, float duration);
    // `eulerDegrees` is the target rotation (Fast) or the angles to add (LocalAxisAdd).
    Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween LocalScale(Transform& transform, const glm::vec3& end, float duration);
    // The local scale, the same number on all three axes, from the current x scale.
    Tween Scale(Transform& transform, float end, float duration);

    // Tweens of a value reached through a getter (read once, for the start value) and a setter
    // (written every step): numbers, the anchored position of a UI rectangle, the texture offset
    // of a material, a countdown. `target`, when given, is the object the value belongs to: when
    // it is destroyed the tween ends without calling the setter. Whole numbers follow the
    // rounding rule of docs/tween.md: the linear value is cut towards the start value.
    Tween ToFloat(std::function<float()> get, std::function<void(float)> set, float end,
                  float duration, SceneObject* target = nullptr);
    Tween ToVector2(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                    const glm::vec2& end, float duration, SceneObject* target = nullptr);
    Tween ToVector3(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                    const glm::vec3& end, float duration, SceneObject* target = nullptr);
    Tween ToInt(std::function<int()> get, std::function<void(int)> set, int end, float duration,
                SceneObject* target = nullptr);

    // Ends every tween now, without callbacks.
    void KillAll();
    // Ends every tween that could outlive its objects at the next scene load: those whose target
    // or linked object is not kept across loads, and those without a target. The runtime calls
    // it before unloading a scene.
    void KillAllExceptKept();
    // Tweens made and not yet ended.
    std::size_t ActiveCount() const { return live_; }

    // The tweens phase of a frame: advances each playing tween by the frame's scaled time (real
    // time for unscaled tweens), writes its value, calls its callbacks. Tweens made during the
    // step start moving in the next frame.
    void Step(World& world) override;

private:
    friend class Tween;
    static constexpr std::size_t CHUNK_SIZE = 64;
    using Chunk = std::array<TweenState, CHUNK_SIZE>;

    TweenState& Slot(std::uint32_t index) {
        return (*chunks_[index / CHUNK_SIZE])[index % CHUNK_SIZE];
    }
    // The live tween a handle names, or null.
    TweenState* Find(std::uint32_t index, std::uint32_t generation);
    // Takes a free slot and makes it a playing tween of `property` with default settings.
    std::uint32_t Open(TweenProperty property, Transform* transform, SceneObject* target);
    // Reads the start, sets the end and works out the duration of a slot just opened.
    Tween Launch(std::uint32_t index, const glm::vec4& to, int intTo, float duration);
    void Kill(TweenState& state);
    // Frees the slots of killed tweens, keeping the others in order.
    void Compact();

    // Slots never move, so a callback running from a slot survives new tweens being made.
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;  // slots in use, in the order their tweens were made
    std::size_t live_ = 0;
    std::size_t killed_ = 0;
    const std::uint32_t serial_;  // this runner among all made in the process
};

}  // namespace engine::tween
