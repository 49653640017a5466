#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Another run of this very binary, started beside the one running: `gemisles ARGS...` with its
// standard output and error going to a file. The arguments are passed as they are, never through
// a shell.
namespace gemisles {

class ChildProcess {
public:
    // Starts `gemisles args...`. Throws std::runtime_error naming what failed (the binary not
    // found, the output file not made, the process not started).
    ChildProcess(const std::vector<std::string>& args, const std::filesystem::path& output);
    // Waits for a child not yet reaped, after stopping it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Its exit status once it has ended (without blocking), 128 + the signal that ended it; empty
    // while it runs.
    std::optional<int> Ended();
    // Asks it to stop (SIGTERM) and waits until it has.
    void Stop();

    // The path of this binary, as the children are started from it.
    static std::filesystem::path Self();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// `args` as one line for a POSIX shell, each quoted where it must be: a command to paste.
std::string ShellLine(const std::vector<std::string>& args);

}  // namespace gemisles
