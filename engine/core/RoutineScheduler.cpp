#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Schedulers made so far, in the whole process; numbers wrap after 2^24.
std::atomic<std::uint64_t> schedulersMade{0};

}  // namespace

RoutineScheduler::RoutineScheduler(const Time& time)
    : time_(time),
      issuer_(++schedulersMade & ((std::uint64_t{1} << (64 - ISSUER_SHIFT)) - 1)),
      nextId_((issuer_ << ISSUER_SHIFT) | 1) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    handle.promise().scheduler = this;
    entries_.push_back({nextId_++, owner, handle, false});
    ++live_;
    const std::uint64_t id = entries_.back().id;
    // Resume by id: the first step may start further routines and move the entries.
    const auto index = entries_.size() - 1;
    if (Resume(entries_[index])) {
        return {};
    }
    return RoutineHandle{id};
}

bool RoutineScheduler::Resume(Entry& entry) {
    const std::uint64_t id = entry.id;
    Routine::Handle handle = entry.handle;
    const std::uint64_t outer = running_;
    running_ = id;
    handle.promise().wait = Routine::WaitKind::None;
    handle.resume();
    running_ = outer;

    // The entry may have moved while the routine ran; find it again.
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    const bool finished = handle.done() || it->stopped;
    std::exception_ptr error = handle.promise().error;
    if (finished) {
        handle.destroy();
        it->handle = {};
        if (!it->stopped) {
            it->stopped = true;
            --live_;
        }
        if (!ticking_ && running_ == 0) {
            Compact();
        }
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return finished;
}

void RoutineScheduler::Stop(const Component* owner, RoutineHandle handle) {
    if (!handle) {
        return;
    }
    GEM_ASSERT(Issued(handle), "stopping a routine with a handle from another world");
    for (auto& entry : entries_) {
        if (entry.id == handle.id && !entry.stopped) {
            GEM_ASSERT(entry.owner == owner, "stopping a routine that another component started");
            entry.stopped = true;
            --live_;
            // A routine that stops itself is destroyed once its current step returns.
            if (entry.id != running_ && entry.handle) {
                entry.handle.destroy();
                entry.handle = {};
            }
            break;
        }
    }
    if (!ticking_ && running_ == 0) {
        Compact();
    }
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry.owner == owner && !entry.stopped) {
            Stop(owner, RoutineHandle{entry.id});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    GEM_ASSERT(!handle || Issued(handle),
               "asking about a routine with a handle from another world");
    return handle && std::any_of(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    if (time_.frameCount() <= p.suspendedFrame) {
        return false;
    }
    // A wait that ends within a microsecond of a frame's time is over in that frame: a pause
    // given as a float (0.1f is a little above 0.1) does not slip a whole frame.
    constexpr double SLACK = 1e-6;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
            return true;
        case Routine::WaitKind::GameSeconds:
            return time_.time() + SLACK >= p.until;
        case Routine::WaitKind::RealSeconds:
            return time_.realtimeSinceStartup() + SLACK >= p.until;
    }
    return true;
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    // Routines started during this step wait for the next frame: their first step already ran.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped || !Ready(entries_[i].handle.promise())) {
            continue;
        }
        try {
            Resume(entries_[i]);
        } catch (...) {
            ticking_ = false;
            Compact();
            throw;
        }
    }
    ticking_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) {
        if (e.stopped && e.handle) {
            Routine::Handle handle = e.handle;
            handle.destroy();
        }
        return e.stopped;
    });
}

}  // namespace engine
