#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs a program on the offscreen video driver and times it from the start of the process until
// it says on its error stream that its first frame was shown; the program runs to its end
// untimed. Negative when it never says so.
double SecondsToFirstFrame(std::vector<std::string> arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1.0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (std::string& a : arguments) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const auto begun = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    double seconds = -1.0;
    std::string text;
    char chunk[512];
    while (spawned == 0) {
        const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        text.append(chunk, static_cast<std::size_t>(got));
        if (seconds < 0.0 && text.find("first frame shown") != std::string::npos) {
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0) {
        waitpid(child, &status, 0);
    }
    return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void TimeStartUps(benchmark::State& state, const std::vector<std::string>& command) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        const double seconds = SecondsToFirstFrame(command);
        if (seconds < 0.0) {
            state.SkipWithError(("no first frame from " + command.front()).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// A bare SDL2 + OpenGL ES 3.0 program's first frame (bench/render/BareFirstFrame.cpp).
void BM_FirstFrameOfBareProgram(benchmark::State& state) {
    TimeStartUps(state, {GEM_BARE_FIRST_FRAME});
}
BENCHMARK(BM_FirstFrameOfBareProgram)->Unit(benchmark::kMillisecond)->UseManualTime();

// The game's first frame of the default world, silent, in a window of the same size, saving
// into a folder of its own; --verbose shows the log line that says when it was shown.
void BM_FirstFrameOfGame(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "gemisles-start-up-bench";
    TimeStartUps(state,
                 {GEM_GAME_BINARY, "play", "--verbose", "--frames", "1", "--mute", "--scene",
                  std::string(GEM_ASSETS_DIR) + "/scenes/main.json", "--data-dir", data.string()});
}
BENCHMARK(BM_FirstFrameOfGame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
