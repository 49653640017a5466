/*
 * Writes a recording as gzip-compressed JSON, one object per line: a header, then frames and
 * checks in the order they are given, then an end line. Frames store only how their input differs
 * from the one before, so they must be written in playing order.
 */
#include "engine/platform/ReplayFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/platform/ReplayHex.h"

namespace engine {

ReplayWriter::ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header)
    : file_(gzopen(file.c_str(), "wb")) {
    if (file_ == nullptr) {
        throw std::runtime_error("cannot write the recording to " + file.string() + ": " +
                                 std::strerror(errno));
    }
    nlohmann::json line = {{"replay", "gemisles"},
                           {"version", ReplayHeader::VERSION},
                           {"scene", header.scene.string()},
                           {"seed", header.seed},
                           {"progressFile", header.progressFile},
                           {"progress", nullptr}};
    if (header.progress) {
        line["progress"] = Hex(*header.progress);
    }
    Line(line.dump());
}

// Reached with an open file only when Close was not called; the recording then has no end line and
// ReplayReader reports it as cut short.
ReplayWriter::~ReplayWriter() {
    if (file_ != nullptr) {
        gzclose(file_);
    }
}

void ReplayWriter::Frame(double dt, const RecordedInput& input) {
    nlohmann::json line = {{"dt", dt}};
    // Unchanged input leaves "in" out altogether, and the line holds just the step.
    if (auto changes = input.ChangesSince(previous_); !changes.empty()) {
        line["in"] = std::move(changes);
    }
    previous_ = input;
    Line(line.dump());
}

void ReplayWriter::Check(const ReplayCheck& check) {
    Line(nlohmann::json{
        {"check", check.frame}, {"t", check.realTime}, {"hash", HashText(check.hash)}}
             .dump());
}

bool ReplayWriter::Close(int frames) {
    Line(nlohmann::json{{"end", frames}}.dump());
    const bool closed = gzclose(file_) == Z_OK;
    // Keeps the destructor from closing the stream a second time.
    file_ = nullptr;
    return closed && !failed_;
}

void ReplayWriter::Line(const std::string& text) {
    const std::string line = text + '\n';
    if (gzwrite(file_, line.data(), static_cast<unsigned>(line.size())) !=
        static_cast<int>(line.size())) {
        // Stays set, so a single short write makes Close return false.
        failed_ = true;
    }
}

}  // namespace engine
