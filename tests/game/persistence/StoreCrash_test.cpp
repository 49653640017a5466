#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>

#include "game/persistence/StoreDecoder.h"
#include "game/persistence/StoreError.h"
#include "tests/game/persistence/StoreTestFiles.h"

extern char** environ;

namespace {

// A running store_crash_child and the pipe on which it reports each value it saved.
class CrashChild {
public:
    explicit CrashChild(const std::filesystem::path& dir) {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        reports_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string path = GEM_STORE_CRASH_CHILD;
        const std::string dirArg = dir.string();
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(dirArg.c_str()),
                        nullptr};
        EXPECT_EQ(::posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~CrashChild() { ::close(reports_); }
    CrashChild(const CrashChild&) = delete;
    CrashChild& operator=(const CrashChild&) = delete;

    bool WaitForFirstReport() {
        pollfd fd{reports_, POLLIN, 0};
        return ::poll(&fd, 1, 10000) == 1;
    }

    // Kills the child and returns the last value it reported, or 0 for none; `killed` tells
    // whether the kill was what ended it.
    std::int32_t KillAndCollect(bool& killed) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        std::int32_t last = 0;
        std::int32_t value = 0;
        // Writes of 4 bytes to a pipe are atomic, so reports arrive whole.
        while (::read(reports_, &value, sizeof value) == sizeof value) {
            last = value;
        }
        return last;
    }

private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

// A child saves a counter in a loop and is killed at random moments, mostly in the middle of
// its saves. After every kill the file must load cleanly (no reset) and hold at least the last
// value the child reported as saved (no rollback).
TEST(StoreCrash, KillsDuringSavesNeverTearOrRollBackTheFile) {
    storetest::TempDir dir;
    const auto seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int resets = 0;
    int rollbacks = 0;
    int killsDuringLoad = 0;
    std::int32_t lastReported = 0;
    for (int kill = 0; kill < 300; ++kill) {
        CrashChild child(dir.Path());
        // One kill in four may land before the first save: while starting or loading.
        if (random() % 4 != 0) {
            ASSERT_TRUE(child.WaitForFirstReport());
        } else {
            ++killsDuringLoad;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        bool killed = false;
        lastReported = std::max(lastReported, child.KillAndCollect(killed));
        ASSERT_TRUE(killed) << "the child ended by itself";

        if (!std::filesystem::exists(dir.StoreFile())) {
            rollbacks += lastReported > 0 ? 1 : 0;
            continue;
        }
        StoreContent content;
        try {
            StoreDecoder::DecodeFile(storetest::ReadBytes(dir.StoreFile()), content);
        } catch (const StoreError& error) {
            ++resets;
            ADD_FAILURE() << "after kill " << kill << ": " << error.what();
            continue;
        }
        const StoreValue* counter = content.entries.Find("counter");
        if (lastReported > 0 && (!counter || counter->number < lastReported)) {
            ++rollbacks;
            ADD_FAILURE() << "after kill " << kill << " the file holds "
                          << (counter ? counter->number : 0) << ", below " << lastReported;
        }
    }
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(rollbacks, 0);
    // Saves must have happened at all; how many depends on the machine's speed.
    EXPECT_GT(lastReported, 0);
    std::printf("300 kills (%d before the first save), %d values saved, %d resets, %d rollbacks\n",
                killsDuringLoad, lastReported, resets, rollbacks);
}

}  // namespace
