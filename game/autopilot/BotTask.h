#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

// One step of the autopilot's plan written as a C++20 coroutine that reads as a player thinks:
// "walk to the shop, then buy while the coins last". A task returns whether it got what it was
// after; it waits for the next frame with co_await FrameGate::Next() and awaits other tasks
// (co_await Walk(...)), which run inside it. Nothing runs until the task is awaited or started by
// a FrameGate; an error thrown inside travels up to whoever awaits it.
//
// A task that ends without waiting for a frame hands back to the one awaiting it by returning
// from its co_await, not by resuming it on top of the stack: however many tasks end at once in
// a row, the stack holds no more than the tasks nested inside each other.
class BotTask {
public:
    struct promise_type {
        bool value = false;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;
        // The awaiting task is still inside the co_await that started this one.
        bool startedInline = false;

        BotTask get_return_object() {
            return BotTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToContinuation {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> done) noexcept {
                    const promise_type& p = done.promise();
                    return p.continuation && !p.startedInline ? p.continuation
                                                              : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ToContinuation{};
        }
        void return_value(bool v) noexcept { value = v; }
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    BotTask() = default;
    explicit BotTask(Handle handle) : handle_(handle) {}
    BotTask(BotTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    BotTask& operator=(BotTask&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    BotTask(const BotTask&) = delete;
    BotTask& operator=(const BotTask&) = delete;
    ~BotTask() {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Awaiting a task runs it inside the awaiting one, which goes on when it returns: at once
    // when it ended without waiting, else resumed by it when it ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
        promise_type& p = handle_.promise();
        p.continuation = awaiting;
        p.startedInline = true;
        handle_.resume();
        p.startedInline = false;
        return !handle_.done();
    }
    bool await_resume() const {
        if (handle_.promise().error) {
            std::rethrow_exception(handle_.promise().error);
        }
        return handle_.promise().value;
    }

    Handle handle() const { return handle_; }
    bool done() const { return !handle_ || handle_.done(); }

private:
    Handle handle_;
};

// Where a task waiting for the next frame is kept: the frame loop resumes it once a frame.
class FrameGate {
public:
    // Starts `root` (it runs to its first wait at once).
    void Start(BotTask root) {
        root_ = std::move(root);
        waiting_ = root_.handle();
        Resume();
    }
    // Resumes the waiting task for this frame; rethrows what the root task threw.
    void Resume() {
        ++frames_;
        if (!root_.done()) {
            std::exchange(waiting_, {}).resume();
        }
        if (root_.done() && root_.handle()) {
            (void)root_.await_resume();
        }
    }
    bool finished() const { return root_.done(); }
    bool result() const { return root_.done() && root_.handle() && root_.await_resume(); }
    // How many frames the tasks have been resumed for.
    std::uint64_t frames() const { return frames_; }

    // co_await gate.Next(): suspends until the next frame.
    auto Next() {
        struct Awaiter {
            FrameGate& gate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) noexcept { gate.waiting_ = h; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    BotTask root_;
    std::coroutine_handle<> waiting_;
    std::uint64_t frames_ = 0;
};
