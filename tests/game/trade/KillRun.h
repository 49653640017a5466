#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "game/persistence/StoreFormat.h"

extern char** environ;

namespace trade_testing {

// The default world run by the game binary in a data directory of its own under the build tree,
// killed mid-run, and what its saved progress holds afterwards: the frame of the kill tests.
class KillRun {
public:
    explicit KillRun(const std::string& name)
        : dir_(std::filesystem::path(GEM_BINARY_DIR) / name), data_(dir_ / "data") {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }

    // The route the miner is steered along, as a runner script.
    void Script(const std::string& json) const { std::ofstream(dir_ / "walk.json") << json; }
    // A fresh data directory for the next round.
    void Fresh() const { std::filesystem::remove_all(data_); }

    // A gemisles subcommand on the data directory; its exit status.
    int Gemisles(const std::string& args) const {
        return std::system((std::string(GEM_GEMISLES_BINARY) + " " + args + " --data-dir " +
                            data_.string() + " >/dev/null 2>&1")
                               .c_str());
    }

    // What the saved progress holds under `key`, by `store get` (a key never written reads its
    // default; `missing` when nothing could be read).
    int Saved(const std::string& key, int missing = 0) const {
        const auto out = dir_ / "get.txt";
        std::system((std::string(GEM_GEMISLES_BINARY) + " store get " + key + " --data-dir " +
                     data_.string() + " >" + out.string() + " 2>/dev/null")
                        .c_str());
        std::ifstream in(out);
        int value = missing;
        in >> value;
        return value;
    }

    // Runs the game on the script for `seconds` of game time to the end; its exit status. The
    // script steers from the start, so the miner's saved place is set back to it first: a
    // relaunch would otherwise go on from where the kill left the miner, off the script's route.
    int RunToEnd(const std::string& seconds) const {
        if (Gemisles("store set MinerX int:0") != 0 || Gemisles("store set MinerZ int:0") != 0) {
            return -1;
        }
        return Gemisles("sim --scene " + Scene() + " --seconds " + seconds + " --script " +
                        (dir_ / "walk.json").string());
    }

    // Starts the game on the script for `seconds` of game time; returns false if it could not.
    bool Start(const std::string& seconds) {
        const std::string scene = Scene();
        const std::string script = (dir_ / "walk.json").string();
        const std::string data = data_.string();
        const char* argv[] = {GEM_GEMISLES_BINARY, "sim",           "--scene",  scene.c_str(),
                              "--seconds",         seconds.c_str(), "--script", script.c_str(),
                              "--data-dir",        data.c_str(),    nullptr};
        std::error_code none;
        lastWrite_ = std::filesystem::last_write_time(File(), none);
        return posix_spawn(&child_, GEM_GEMISLES_BINARY, nullptr, nullptr, const_cast<char**>(argv),
                           environ) == 0;
    }

    // Kills the game at a random moment up to `spreadMicros` after the saved progress is next
    // written (or after ten seconds without a write), however busy the machine: a kill timed
    // from the start misses the interesting part whenever the machine is slow to start it.
    void KillAfterNextWrite(std::mt19937& random, int spreadMicros) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code missing;
        while (std::filesystem::last_write_time(File(), missing) == lastWrite_ &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        KillAfter(random, 0, spreadMicros);
    }

    // Kills the game at a random moment from `fromMicros` to `toMicros` from now.
    void KillAfter(std::mt19937& random, int fromMicros, int toMicros) {
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(fromMicros, toMicros)(random)));
        kill(child_, SIGKILL);
        int status = 0;
        waitpid(child_, &status, 0);
    }

private:
    static std::string Scene() { return std::string(GEM_ASSETS_DIR) + "/scenes/main.json"; }
    std::filesystem::path File() const { return data_ / StoreFormat::FileName(); }

    std::filesystem::path dir_;
    std::filesystem::path data_;
    pid_t child_ = 0;
    std::filesystem::file_time_type lastWrite_{};
};

}  // namespace trade_testing
