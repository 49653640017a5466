#pragma once

#include <coroutine>
#include <exception>
#include <utility>

// One step of the autopilot's plan written as a C++20 coroutine that reads as a player thinks:
// "walk to the shop, then buy while the coins last". A task returns whether it got what it was
// after; it waits for the next frame with co_await FrameGate::Next() and awaits other tasks
// (co_await Walk(...)), which run inside it. Nothing runs until the task is awaited or started by
// a FrameGate; an error thrown inside travels up to whoever awaits it.
class BotTask {
public:
    struct promise_type {
        bool value = false;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        BotTask get_return_object() {
            return BotTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToContinuation {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(
                    std::coroutine_handle<promise_type> done) noexcept {
                    const std::coroutine_handle<> next = done.promise().continuation;
                    return next ? next : std::noop_coroutine();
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

    // Awaiting a task runs it inside the awaiting one, which resumes when it returns.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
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
        if (!root_.done()) {
            std::exchange(waiting_, {}).resume();
        }
        if (root_.done() && root_.handle()) {
            (void)root_.await_resume();
        }
    }
    bool finished() const { return root_.done(); }
    bool result() const { return root_.done() && root_.handle() && root_.await_resume(); }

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
};
