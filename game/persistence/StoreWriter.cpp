/*
 * Passes file snapshots from the caller to a target, on a thread or within the call. Three
 * counters under one mutex, submitted, taken and done, carry the state: the thread sleeps until
 * taken falls behind submitted, and Flush waits until done catches up. The mutex is released
 * during the target's write, so callers can hand over more meanwhile.
 */
#include "game/persistence/StoreWriter.h"

#include <system_error>

// The web build is compiled without threads.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define GEM_STORE_THREADS 0
#else
#define GEM_STORE_THREADS 1
#endif

StoreWriter::Mode StoreWriter::PlatformMode() {
    return GEM_STORE_THREADS ? Mode::Thread : Mode::InFrame;
}

StoreWriter::StoreWriter(Target& target, Mode mode) : target_(target), mode_(mode) {
    waiting_.reserve(SNAPSHOT_ROOM);
    writing_.reserve(SNAPSHOT_ROOM);
#if GEM_STORE_THREADS
    if (mode_ == Mode::Thread) {
        try {
            // The other members are declared before thread_, so Run finds them initialised.
            thread_ = std::thread(&StoreWriter::Run, this);
        } catch (const std::system_error&) {
            // No thread to be had: the saves still happen, in the frame.
            mode_ = Mode::InFrame;
        }
    }
#else
    mode_ = Mode::InFrame;
#endif
}

// Run returns only once nothing waits, so a pending snapshot is still written before the join
// ends.
StoreWriter::~StoreWriter() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
}

void StoreWriter::Submit(std::string_view bytes) {
    std::unique_lock lock(mutex_);
    ++submitted_;
    if (mode_ == Mode::InFrame) {
        taken_ = submitted_;
        WriteOne(bytes, lock);
        return;
    }
    // A snapshot still waiting is older than this one, which holds all of its changes.
    waiting_.assign(bytes);
    lock.unlock();
    wake_.notify_one();
}

void StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    written_.wait(lock, [this] { return done_ == submitted_; });
}

bool StoreWriter::NewestWritten() {
    const std::lock_guard lock(mutex_);
    return newestWritten_;
}

StoreWriter::Report StoreWriter::TakeReport() {
    const std::lock_guard lock(mutex_);
    // Moving from an optional leaves it engaged, so the report is reset explicitly.
    Report taken = std::move(report_);
    report_ = Report{};
    return taken;
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || taken_ < submitted_; });
        if (taken_ == submitted_) {
            return;  // stopping, with nothing left to write
        }
        // This also counts snapshots that were replaced while waiting: with 1 being written and 2
        // and 3 submitted, taken_ goes from 1 to 3.
        taken_ = submitted_;
        // Swapping keeps both buffers' capacity: neither side allocates once they have grown.
        writing_.swap(waiting_);
        WriteOne(writing_, lock);
    }
}

void StoreWriter::WriteOne(std::string_view bytes, std::unique_lock<std::mutex>& lock) {
    // Read under the lock; done_ must advance to this number even on failure, or Flush would keep
    // waiting.
    const std::uint64_t snapshot = taken_;
    lock.unlock();
    bool madeDirectory = false;
    std::optional<StoreError> failure;
    try {
        madeDirectory = target_.WriteSnapshot(bytes);
    } catch (const StoreError& e) {
        failure = e;
    }
    lock.lock();
    done_ = snapshot;
    newestWritten_ = !failure;
    report_.madeDirectory = report_.madeDirectory || madeDirectory;
    if (failure) {
        if (report_.failed++ == 0) {
            report_.firstFailure = std::move(failure);
        }
    }
    written_.notify_all();
}
