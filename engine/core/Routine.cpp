#include "engine/core/Routine.h"

#include <array>
#include <new>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::size_t FRAME_GRAIN = 64;
constexpr std::size_t FRAME_CLASSES = 32;  // frames up to 2 KiB

struct FreeFrame {
    FreeFrame* next;
};

// Per thread, as routines run on the thread of their world.
thread_local std::array<FreeFrame*, FRAME_CLASSES> freeFrames{};

std::size_t FrameClass(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / FRAME_GRAIN;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t frameClass = FrameClass(size);
    if (frameClass >= FRAME_CLASSES) {
        return ::operator new(size);
    }
    if (FreeFrame* frame = freeFrames[frameClass]) {
        freeFrames[frameClass] = frame->next;
        return frame;
    }
    return ::operator new((frameClass + 1) * FRAME_GRAIN);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t frameClass = FrameClass(size);
    if (frameClass >= FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = freeFrames[frameClass];
    freeFrames[frameClass] = free;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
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
