#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace trade_testing {

// Kills `child` at a random moment up to `spreadMicros` after `file` is next written (or after
// ten seconds without a write), however busy the machine, then reaps it: a kill timed from the
// start would miss the interesting part whenever the machine is slow to start the child.
inline void KillAfterNextWrite(pid_t child, const std::filesystem::path& file,
                               std::filesystem::file_time_type before, std::mt19937& random,
                               int spreadMicros) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code missing;
    while (std::filesystem::last_write_time(file, missing) == before &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, spreadMicros)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace trade_testing
