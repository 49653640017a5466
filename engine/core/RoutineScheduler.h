#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Time;
class Component;

// Runs the timed routines of one world. Each routine belongs to a component; it ends when it
// returns, when its owner stops it, or when its component stops being active. An exception
// thrown inside a routine ends it and comes out of the call that resumed it.
// A handle names its scheduler too: using it on another scheduler (a handle kept from another
// world) is asserted, as is stopping a running routine of another owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs its first step now. A routine that ends in that first step
    // leaves a handle that names nothing.
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops a routine that `owner` started; a routine that has ended (or a default handle) is
    // ignored.
    void Stop(const Component* owner, RoutineHandle handle);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // The routines step of a frame: resumes every routine whose wait is over.
    void Tick();

    std::size_t Count() const { return live_; }
    const Time& time() const { return time_; }

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool stopped;
    };

    // The top bits of a handle's id name the scheduler that issued it.
    static constexpr int ISSUER_SHIFT = 40;

    bool Issued(RoutineHandle handle) const { return handle.id >> ISSUER_SHIFT == issuer_; }
    bool Ready(const Routine::promise_type& p) const;
    // Resumes one routine; returns true when it has finished.
    bool Resume(Entry& entry);
    void Compact();

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t issuer_;
    std::uint64_t nextId_;
    std::size_t live_ = 0;
    bool ticking_ = false;
    std::uint64_t running_ = 0;
};

}  // namespace engine
