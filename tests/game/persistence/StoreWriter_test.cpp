#include "game/persistence/StoreWriter.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records what it is asked to write; holds the writer in its first write until released, and
// fails the snapshots named "bad".
class HeldTarget final : public StoreWriter::Target {
public:
    bool WriteSnapshot(std::string_view bytes) override {
        std::unique_lock lock(mutex_);
        writer_ = std::this_thread::get_id();
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        written_.emplace_back(bytes);
        if (bytes == "bad") {
            throw StoreError(StoreError::Kind::Write, "could not write", "at save: write",
                             "Input/output error");
        }
        return false;
    }
    void WaitUntilWriting() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::vector<std::string> Written() {
        const std::lock_guard lock(mutex_);
        return written_;
    }
    std::thread::id writer() {
        const std::lock_guard lock(mutex_);
        return writer_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
    std::vector<std::string> written_;
    std::thread::id writer_;
};

// While the thread writes one snapshot, the ones taken meanwhile wait, and only the newest of
// them is written next: it holds all their changes. Flush returns once it is on the disk.
TEST(StoreWriter, SnapshotsTakenDuringAWriteCoalesceToTheNewest) {
    HeldTarget target;
    StoreWriter writer(target, StoreWriter::Mode::Thread);
    writer.Submit("1");
    target.WaitUntilWriting();
    for (const char* snapshot : {"2", "3", "4"}) {
        writer.Submit(snapshot);
    }
    EXPECT_NE(target.writer(), std::this_thread::get_id());
    target.Release();
    writer.Flush();
    EXPECT_EQ(target.Written(), (std::vector<std::string>{"1", "4"}));
    EXPECT_TRUE(writer.NewestWritten());
    EXPECT_EQ(writer.TakeReport().failed, 0);
}

// Failures are counted and the first kept for whoever reports them; a later write that succeeds
// puts the newest snapshot on the disk again. In the frame, the same without a thread.
TEST(StoreWriter, FailuresAreReportedAfterwardsAndTheNewestWriteDecides) {
    for (const auto mode : {StoreWriter::Mode::Thread, StoreWriter::Mode::InFrame}) {
        HeldTarget target;
        target.Release();
        StoreWriter writer(target, mode);
        writer.Submit("bad");
        writer.Flush();
        EXPECT_FALSE(writer.NewestWritten());
        writer.Submit("bad");
        writer.Flush();
        StoreWriter::Report report = writer.TakeReport();
        EXPECT_EQ(report.failed, 2);
        ASSERT_TRUE(report.firstFailure);
        EXPECT_STREQ(report.firstFailure->what(), "could not write");
        EXPECT_EQ(writer.TakeReport().failed, 0);
        writer.Submit("good");
        writer.Flush();
        EXPECT_TRUE(writer.NewestWritten());
        EXPECT_EQ(target.writer() == std::this_thread::get_id(),
                  mode == StoreWriter::Mode::InFrame);
    }
}

// A writer that ends writes what is still waiting.
TEST(StoreWriter, EndingWritesTheSnapshotStillWaiting) {
    HeldTarget target;
    {
        StoreWriter writer(target, StoreWriter::Mode::Thread);
        writer.Submit("1");
        target.WaitUntilWriting();
        writer.Submit("2");
        target.Release();
    }
    EXPECT_EQ(target.Written(), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
