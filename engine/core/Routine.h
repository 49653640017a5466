#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// A timed routine: a C++20 coroutine that a component starts and the frame loop resumes.
// Write it as a function returning Routine and suspend with co_await WaitSeconds{s},
// WaitRealSeconds{s} or NextFrame{}. Nothing runs until the owner starts it; its first step then
// runs at once, inside the call that starts it.
class Routine {
public:
    enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds };

    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int suspendedFrame = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Frames of a size are kept for the next routine when one ends, so that starting routines
        // in a steady game reaches the heap only until enough frames are kept.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Names a started routine, for stopping it. A default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Suspends until at least `seconds` of game time have passed (to within a microsecond, so that a
// pause given as a float ends on the frame it lands on), and at least until the next frame: a
// wait shorter than a frame, of 0 or below 0 lasts until the next frame, so a routine steps at
// most once a frame.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// The same on real time, which a time scale of 0 does not stop.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends until the routines step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
