#pragma once

namespace engine {

// Frame time. Game time advances by the unscaled step times the time scale; real time by the
// unscaled step alone. The window loop feeds measured steps, the headless runner fixed ones, so
// nothing in the game reads a clock.
class Time {
public:
    // Seconds of game time in this frame (0 while the time scale is 0).
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Game seconds since the world started.
    double time() const { return time_; }
    // Real seconds since the world started.
    double realtimeSinceStartup() const { return realtime_; }
    // Frames stepped so far; 0 during start-up.
    int frameCount() const { return frameCount_; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the world at the start of every frame.
    void BeginFrame(double unscaledSeconds);
    // Takes up the clocks and the frame count of `earlier`, before anything has started: a world
    // rebuilt in the middle of a game goes on from the time the game had reached.
    void ContinueFrom(const Time& earlier);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double realtime_ = 0.0;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
};

}  // namespace engine
