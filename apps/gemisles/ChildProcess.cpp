/*
 * Starts this same binary as a child with posix_spawn and keeps its exit status. A child is reaped
 * exactly once, by Ended or by Stop, and `status_` records that: once it is set, the process id is
 * not used again.
 */
#include "apps/gemisles/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// POSIX leaves this declaration to the program; passing it on gives the child the parent's
// environment.
extern char** environ;

namespace gemisles {
namespace {

int StatusOf(int wait) {
    if (WIFEXITED(wait)) {
        return WEXITSTATUS(wait);
    }
    // The shell's convention: a child ended by SIGTERM, signal 15, gives 143.
    return WIFSIGNALED(wait) ? 128 + WTERMSIG(wait) : 1;
}

}  // namespace

std::filesystem::path ChildProcess::Self() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::runtime_error("cannot find this binary's path: " + error.message());
    }
    return self;
}

ChildProcess::ChildProcess(const std::vector<std::string>& args,
                           const std::filesystem::path& output) {
    const std::string self = Self().string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in order, so standard output is already the file when standard error is made
    // a copy of it. Both then share one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The child takes the default handling of the signals that stop a sweep, whatever the
    // parent does with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the set of signals above would be ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int failed = posix_spawn(&pid_, self.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself instead of setting errno.
    if (failed != 0) {
        throw std::runtime_error("cannot start " + self + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess() {
    if (!status_) {
        Stop();
    }
}

std::optional<int> ChildProcess::Ended() {
    if (!status_) {
        int wait = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs, which leaves `status_`
        // empty.
        if (waitpid(pid_, &wait, WNOHANG) == pid_) {
            status_ = StatusOf(wait);
        }
    }
    return status_;
}

void ChildProcess::Stop() {
    if (status_) {
        return;
    }
    kill(pid_, SIGTERM);
    int wait = 0;
    // A signal caught by the parent can interrupt the wait, so it is tried again.
    while (waitpid(pid_, &wait, 0) < 0 && errno == EINTR) {
    }
    status_ = StatusOf(wait);
}

std::string ShellLine(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        // An empty argument must become '' or it would vanish from the line. Inside quotes, it's
        // is written 'it'\''s'.
        const bool plain = !arg.empty() && arg.find_first_not_of(
                                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU"
                                               "VWXYZ0123456789-_./=:,+@%") == arg.npos;
        std::string quoted = "'";
        for (char c : arg) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += (line.empty() ? "" : " ") + (plain ? arg : quoted + "'");
    }
    return line;
}

}  // namespace gemisles
