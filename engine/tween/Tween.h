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
}

namespace engine::tween {

class TweenRunner;
struct TweenState;

// A handle to one running tween, made by the TweenRunner; cheap to copy and keep. Once the tween
// has ended (completed, killed, or its target destroyed) the handle names nothing: every call on
// it is then ignored, and a default handle names nothing from the start. A handle must not outlive
// its runner; debug builds assert it where a new runner has taken the old one's place.
class Tween {
public:
    Tween() = default;

    // Settings, chainable right after the tween is made: runner.LocalMove(t, p, 1).SetEase(e).
    // The ease defaults to DEFAULT_EASE. SetLoops(-1, type) loops for ever; a count of 1 (the
    // default) plays once. SetSpeedBased reads the number given as the duration as a speed, in
    // units (degrees for rotations) per second: the duration becomes distance / speed, worked out
    // now and again whenever the end value changes; a speed of 0 or less never leaves the start.
    // SetUnscaledTime runs the tween on real time, so that a time scale of 0 does not stop it.
    // SetLink also ends the tween when `object` is destroyed (the object whose component owns
    // the callbacks, say).
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetSpeedBased();
    Tween& SetUnscaledTime();
    Tween& SetLink(SceneObject& object);

    // Callbacks: OnUpdate after every step that wrote a new value, OnComplete once when the last
    // pass ends (never for endless loops or killed tweens). A callback may pause, restart, kill
    // or change this tween and make new ones; it may not replace itself while it runs.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Playback. Pause keeps the tween where it is; Play goes on from there. Restart jumps back to
    // the start value and plays from time 0.
    void Pause();
    void Play();
    void Restart();
    // Ends the tween where it is, without calling OnComplete.
    void Kill();

    // Gives the tween a new end value (of the kind it was made with: an end of another kind is a
    // programmer error, asserted, and ignored in release builds) and plays it again from time 0;
    // with snapStartValue its start becomes the value it shows now. A speed-based tween keeps its
    // speed. Called from OnComplete it starts the tween over instead of letting it end.
    Tween& ChangeEndValue(float end, bool snapStartValue);
    Tween& ChangeEndValue(int end, bool snapStartValue);
    Tween& ChangeEndValue(const glm::vec2& end, bool snapStartValue);
    Tween& ChangeEndValue(const glm::vec3& end, bool snapStartValue);

    // State: active until it ends; playing while active and not paused. Duration is the seconds
    // of one pass (0 once ended).
    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;

private:
    friend class TweenRunner;
    Tween(TweenRunner* runner, std::uint32_t runnerSerial, std::uint32_t index,
          std::uint32_t generation)
        : runner_(runner), runnerSerial_(runnerSerial), index_(index), generation_(generation) {}

    TweenState* State() const;
    // Sets a new end given as `arity` numbers (0 for a whole number in `intEnd`).
    void ChangeEnd(int arity, const glm::vec4& end, int intEnd, bool snapStartValue);

    TweenRunner* runner_ = nullptr;
    // Tells the runner that made the handle from a later one at the same address.
    std::uint32_t runnerSerial_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine::tween
