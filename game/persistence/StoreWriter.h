#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "game/persistence/StoreError.h"

// Takes snapshots of the store's file (its content, which the target compresses) and writes
// them in the order they were taken, so that no frame waits for the disk. On the desktop one thread
// of its own writes them: a snapshot taken while the thread is still writing an earlier one waits
// in a single slot, and a newer one replaces it there, since the newest snapshot holds every
// earlier change. Where the build has no threads (the web, whose file system is memory) each
// snapshot is written at once, in the frame. The writer allocates nothing per snapshot once its two
// buffers have grown to the size of the file.
class StoreWriter {
public:
    enum class Mode {
        InFrame,  // every snapshot written before Submit returns
        Thread,   // written by the writer's thread
    };

    // What writes one snapshot. Its calls come from the writer's thread (Thread) or from Submit
    // (InFrame), one at a time, never both.
    class Target {
    public:
        // Replaces the file with one made of `bytes`; throws StoreError when it could not.
        // Returns whether the file's directory had to be made first (it was missing).
        virtual bool WriteSnapshot(std::string_view bytes) = 0;

    protected:
        ~Target() = default;
    };

    // What became of the snapshots written since the last TakeReport.
    struct Report {
        int failed = 0;                          // writes that failed
        std::optional<StoreError> firstFailure;  // the first of them
        bool madeDirectory = false;              // a write had to make the directory again
    };

    // Thread where the build has threads, else InFrame.
    static Mode PlatformMode();

    StoreWriter(Target& target, Mode mode);
    // Writes what is still waiting, then ends the thread.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    Mode mode() const { return mode_; }

    // Bytes of room each snapshot buffer keeps from the start, several times what a whole game's
    // store holds, so that a store growing in play never grows them.
    static constexpr std::size_t SNAPSHOT_ROOM = 16 * 1024;

    // Hands over a snapshot of the whole file; the bytes are copied.
    void Submit(std::string_view bytes);
    // Waits until every snapshot handed over has been written, or its write has failed.
    void Flush();
    // Whether the newest snapshot written (or whose write failed) is on the disk: after Flush,
    // whether the store's file holds the newest snapshot. True before any write.
    bool NewestWritten();
    Report TakeReport();

private:
    void Run();
    // Writes `bytes` through the target and records the outcome; called with mutex_ unlocked.
    void WriteOne(std::string_view bytes, std::unique_lock<std::mutex>& lock);

    Target& target_;
    Mode mode_;
    std::mutex mutex_;
    std::condition_variable wake_;     // a snapshot waits, or the writer is to stop
    std::condition_variable written_;  // a write ended
    std::string waiting_;              // the newest snapshot not yet taken by the thread
    std::string writing_;              // the one the thread is writing
    std::uint64_t submitted_ = 0;      // snapshots handed over
    std::uint64_t taken_ = 0;          // the newest taken for writing
    std::uint64_t done_ = 0;           // the newest whose write ended
    bool newestWritten_ = true;
    bool stop_ = false;
    Report report_;
    std::thread thread_;
};
