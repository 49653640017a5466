/*
 * Frees coroutine frames that a Routine still owns, and notes in the promise what a suspended
 * routine waits for. Nothing here resumes a routine: the scheduler's Tick later compares these
 * notes with its Time. The promise's scheduler must be set before the first wait, which
 * RoutineScheduler::Start does.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        // Empties other, so that the frame has one owner and is destroyed once.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const Time& time = p.scheduler->time();
    p.wait = Routine::WaitKind::GameSeconds;
    p.until = time.time() + seconds;
    p.suspendedFrame = time.frameCount();
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const Time& time = p.scheduler->time();
    p.wait = Routine::WaitKind::RealSeconds;
    p.until = time.realtimeSinceStartup() + seconds;
    p.suspendedFrame = time.frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::NextFrame;
    p.suspendedFrame = p.scheduler->time().frameCount();
}

}  // namespace engine
