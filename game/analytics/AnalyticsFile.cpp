/*
 * Sends each analytics object to the trace, then appends it as a line to a file in the data
 * directory. Nothing is kept open between calls: each one makes the directory, rotates a file that
 * would grow too large, and opens it again to append.
 */
#include "game/analytics/AnalyticsFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/DataDirectory.h"

namespace {

void ReportFailure(const std::filesystem::path& path, std::string_view what) {
    engine::Log::Error("The analytics file " + path.string() +
                       " could not be written: " + std::string(what));
}

}  // namespace

void AnalyticsFile::Record(const engine::JsonText& body) {
    engine::Trace::Emit("analytics", body);

    // The directory is asked for at every line, so that a data directory chosen after start-up
    // (the --data-dir flag, a test's own) is the one written.
    const std::filesystem::path directory = engine::DataDirectory::Get();
    const std::filesystem::path path = directory / FILE_NAME;
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        ReportFailure(path, error.message());
        return;
    }
    const std::string& line = body.str();
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The 1 is the newline. At 1048500 bytes a 75-byte line just fits the limit and a 76-byte one
    // rotates. A missing file sets error and skips this.
    if (!error && size > 0 && size + line.size() + 1 > ROTATE_AT) {
        std::filesystem::path rotated = path;
        rotated += ROTATED_SUFFIX;
        std::filesystem::rename(path, rotated, error);
        if (error) {
            ReportFailure(path, error.message());
            return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    // Without the flush, a failed write could surface only in the destructor, after the check.
    out.flush();
    if (!out) {
        ReportFailure(path, "the line was not written in full");
    }
}
