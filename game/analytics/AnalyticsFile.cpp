/*
 * Appends analytics lines to a file in the data directory, opening and closing it for each line so
 * that no descriptor is held between calls. Record copies the body to the trace first, refreshes
 * the cached paths if the directory's version moved, then opens, rotates if needed and writes. A
 * failure to open, rotate or write ends in a log line, and the caller gets no result.
 */
#include "game/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataDirectory.h"

namespace {

void ReportFailure(const std::string& path, std::string_view what) {
    engine::Log::Error("The analytics file " + path +
                       " could not be written: " + std::string(what));
}

int OpenToAppend(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

void AnalyticsFile::Aim() {
    aimedAt_ = engine::DataDirectory::Version();
    aimed_ = true;
    directory_ = engine::DataDirectory::Get();
    path_ = (directory_ / FILE_NAME).string();
    rotated_ = path_ + std::string(ROTATED_SUFFIX);
}

void AnalyticsFile::Record(const engine::JsonText& body) {
    engine::Trace::Emit("analytics", body);

    // Worked out again whenever the data directory changes (the --data-dir flag, a test's own),
    // so that the directory chosen is the one written; otherwise a line costs no allocation.
    if (!aimed_ || aimedAt_ != engine::DataDirectory::Version()) {
        Aim();
    }
    int file = OpenToAppend(path_);
    if (file < 0 && errno == ENOENT) {
        // The data directory is made on the first line, and again if it was removed since.
        std::error_code error;
        std::filesystem::create_directories(directory_, error);
        if (error) {
            ReportFailure(path_, error.message());
            return;
        }
        file = OpenToAppend(path_);
    }
    if (file < 0) {
        ReportFailure(path_, std::strerror(errno));
        return;
    }
    const std::string& line = body.str();
    struct stat status {};
    // The 1 is the newline: with 1048000 bytes in the file, a line of 575 still fits exactly and
    // one of 576 rotates. An empty file never rotates, so a line longer than the limit is still
    // written.
    if (::fstat(file, &status) == 0 && status.st_size > 0 &&
        static_cast<std::uintmax_t>(status.st_size) + line.size() + 1 > ROTATE_AT) {
        ::close(file);
        if (std::rename(path_.c_str(), rotated_.c_str()) != 0) {
            ReportFailure(path_, std::strerror(errno));
            return;
        }
        file = OpenToAppend(path_);
        if (file < 0) {
            ReportFailure(path_, std::strerror(errno));
            return;
        }
    }
    // Line and newline go out in one call on an O_APPEND descriptor, so no separate write can
    // leave a line without its end. The cast is needed because iovec has no const form; writev
    // only reads.
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
    const ssize_t written = ::writev(file, parts, 2);
    ::close(file);
    if (written != static_cast<ssize_t>(line.size() + 1)) {
        ReportFailure(path_, "the line was not written in full");
    }
}
