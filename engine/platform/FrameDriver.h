#pragma once

namespace engine {

class Runtime;

// Plays a headless run frame by frame alongside (or instead of) a script: an autopilot writing
// the frame's input, or an observer checking the world after each step. The headless runner calls
// each driver it is given, in order.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Once the scene has started, before the first frame.
    virtual void Begin(Runtime& runtime) { (void)runtime; }
    // Before each step, with the frame's input begun; false ends the run before this frame.
    virtual bool BeforeStep(Runtime& runtime) = 0;
    // After each step. May throw std::runtime_error to end the run as a failure.
    virtual void AfterStep(Runtime& runtime) { (void)runtime; }
    // Once the run is over, however it ended, while the world still stands: let go of it.
    virtual void End(Runtime& runtime) { (void)runtime; }
};

}  // namespace engine
