#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// Frames are cut from slabs, listed so that they stay reachable, and never given back.
struct alignas(std::max_align_t) Slab {
    Slab* next;
};

// A first slab of a size holds a shower of stones flying to the miner at once.
constexpr std::size_t FIRST_SLAB_FRAMES = 32;

// Per thread, as routines run on the thread of their world.
thread_local std::array<FreeFrame*, FRAME_CLASSES> freeFrames{};
thread_local std::array<std::size_t, FRAME_CLASSES> framesMade{};
thread_local Slab* slabs = nullptr;

std::size_t FrameClass(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / FRAME_GRAIN;
}

// Makes as many frames of the class again as it has made so far, in one slab, so that a game
// running more routines at once than ever before seldom reaches the heap.
void Refill(std::size_t frameClass) {
    const std::size_t frameSize = (frameClass + 1) * FRAME_GRAIN;
    const std::size_t count = std::max(FIRST_SLAB_FRAMES, framesMade[frameClass]);
    auto* slab = static_cast<Slab*>(::operator new(sizeof(Slab) + count * frameSize));
    slab->next = slabs;
    slabs = slab;
    char* at = reinterpret_cast<char*>(slab + 1);
    for (std::size_t i = 0; i < count; ++i, at += frameSize) {
        auto* frame = reinterpret_cast<FreeFrame*>(at);
        frame->next = freeFrames[frameClass];
        freeFrames[frameClass] = frame;
    }
    framesMade[frameClass] += count;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t frameClass = FrameClass(size);
    if (frameClass >= FRAME_CLASSES) {
        return ::operator new(size);
    }
    if (freeFrames[frameClass] == nullptr) {
        Refill(frameClass);
    }
    FreeFrame* frame = freeFrames[frameClass];
    freeFrames[frameClass] = frame->next;
    return frame;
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
