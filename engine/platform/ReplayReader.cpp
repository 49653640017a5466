/*
 * Reads a recording back and checks its structure as it goes. The constructor takes the header,
 * then each call of Next returns one frame with the check that follows it, if there is one.
 * ReadLine parses one line into line_, and Header, Frame, Check and End interpret whatever is
 * there. Because Next has to look one line past a frame to find its check, ahead_ marks a line
 * already read but not yet used. Content that breaks the format ends in a ReplayFileError.
 */
#include "engine/platform/ReplayReader.h"

#include <cmath>
#include <stdexcept>

#include "engine/platform/ReplayHex.h"
#include "engine/scene/ParseJson.h"
#include "engine/scene/SceneLoadError.h"

namespace engine {
namespace {

// The longest file name the systems the game runs on take.
constexpr std::size_t MAX_FILE_NAME_BYTES = 255;

}  // namespace

ReplayReader::ReplayReader(const std::filesystem::path& file) : lines_(file) {
    try {
        if (!ReadLine(MAX_HEADER_BYTES, "a header")) {
            throw ReplayFileError(lines_.name() + ": empty, not a recording");
        }
    } catch (const ReplayFileError& e) {
        // A first line that is no JSON, or JSON but no object, is no header: the file is not a
        // recording. A header refused for its content (a key twice) is named as such.
        if (lines_.number() == 1 && (!line_.is_null() || !nlohmann::json::accept(text_))) {
            throw ReplayFileError(lines_.name() +
                                  ": not a recording (its first line is no header)");
        }
        throw;
    }
    Header();
}

void ReplayReader::Fail(const std::string& what) const {
    throw ReplayFileError(lines_.name() + ": line " + std::to_string(lines_.number()) + ": " +
                          what);
}

void ReplayReader::CutShort() const {
    throw ReplayFileError(lines_.name() + ": cut short after line " +
                          std::to_string(lines_.number()) + " (" + std::to_string(frames_) +
                          " frames and no end line)");
}

bool ReplayReader::ReadLine(std::size_t limit, const char* what) {
    // Cleared first, so that a failed read does not leave the previous line to be taken for the
    // new one.
    line_ = nullptr;
    if (!lines_.Next(text_, limit, what)) {
        return false;
    }
    try {
        line_ =
            scene::ParseJson(text_, lines_.name() + ": line " + std::to_string(lines_.number()));
    } catch (const scene::SceneLoadError& e) {
        throw ReplayFileError(e.errors().front());
    }
    if (!line_.is_object()) {
        Fail("not a JSON object");
    }
    return true;
}

// The reference points into line_, so it is good only until the next ReadLine.
const nlohmann::json& ReplayReader::Member(const char* name) const {
    const auto found = line_.find(name);
    if (found == line_.end()) {
        Fail(std::string("the member \"") + name + "\" is missing");
    }
    return *found;
}

void ReplayReader::Header() {
    // contains comes first because the subscript would add a missing member to line_.
    if (!line_.contains("replay") || line_["replay"] != "gemisles") {
        throw ReplayFileError(lines_.name() + ": not a recording (its first line is no header)");
    }
    const auto& version = Member("version");
    if (!version.is_number_integer() || version.get<std::int64_t>() != ReplayHeader::VERSION) {
        Fail("version " + version.dump() + " cannot be read (this game reads version " +
             std::to_string(ReplayHeader::VERSION) + ")");
    }
    const auto& scene = Member("scene");
    if (!scene.is_string()) {
        Fail("scene must be the path of the scene file");
    }
    header_.scene = scene.get<std::string>();
    // Refuses negative and fractional numbers while allowing the whole 64-bit range.
    if (!Member("seed").is_number_unsigned()) {
        Fail("the seed must be a whole number from 0 to 18446744073709551615");
    }
    header_.seed = line_["seed"].get<std::uint64_t>();
    const auto& progressFile = Member("progressFile");
    if (!progressFile.is_string()) {
        Fail("progressFile must be a plain file name");
    }
    header_.progressFile = progressFile.get<std::string>();
    if (header_.progressFile.size() > MAX_FILE_NAME_BYTES) {
        Fail("progressFile is " + std::to_string(header_.progressFile.size()) +
             " bytes long, more than the " + std::to_string(MAX_FILE_NAME_BYTES) +
             " of a file name");
    }
    // The name stands for a file directly in the data directory, so separators and the two
    // directory names are refused. A NUL would cut the name short in C calls.
    if (header_.progressFile.empty() || header_.progressFile.find('/') != std::string::npos ||
        header_.progressFile.find('\0') != std::string::npos || header_.progressFile == "." ||
        header_.progressFile == "..") {
        Fail("progressFile must be a plain file name");
    }
    if (const auto& progress = Member("progress"); !progress.is_null()) {
        // Text that is not valid hexadecimal and a value that is no string both come out as
        // nullopt and fail below; null skips this and leaves the header without progress.
        header_.progress = progress.is_string() ? Unhex(progress.get<std::string>()) : std::nullopt;
        if (!header_.progress) {
            Fail("progress must be the bytes in lower-case hexadecimal, or null");
        }
    }
}

std::optional<ReplayStep> ReplayReader::Next() {
    if (ended_) {
        return std::nullopt;
    }
    // With ahead_ set, line_ already holds the next frame and reading again would lose it.
    if (!ahead_ && !ReadLine(MAX_LINE_BYTES, "a frame line")) {
        CutShort();
    }
    ahead_ = false;
    if (line_.contains("end")) {
        End();
        return std::nullopt;
    }
    if (!line_.contains("dt")) {
        if (line_.contains("check")) {
            Check();  // fails: a check follows its frame at once, and was taken with it
        }
        Fail("neither a frame, a check nor the end");
    }
    // The frame must be taken before the next ReadLine, which overwrites line_.
    ReplayStep step{Frame(), std::nullopt};
    // When no line follows, the frame is still returned, and the next call finds nothing to read
    // and reports the file as cut short.
    if (ReadLine(MAX_LINE_BYTES, "a frame line")) {
        if (line_.contains("check") && !line_.contains("dt")) {
            step.check = Check();
        } else if (line_.contains("end") && !line_.contains("dt")) {
            // Handled at once, so the last frame is returned only after the end line has been
            // checked; the next call then returns nullopt.
            End();
        } else {
            ahead_ = true;
        }
    }
    return step;
}

ReplayFrame ReplayReader::Frame() {
    if (frames_ >= MAX_FRAMES) {
        Fail("more than " + std::to_string(MAX_FRAMES) + " frames, more than a recording holds");
    }
    const auto& dt = Member("dt");
    if (!dt.is_number() || !(dt.get<double>() > 0.0) || !std::isfinite(dt.get<double>())) {
        Fail("dt must be a positive number of seconds");
    }
    ReplayFrame frame{dt.get<double>(), {}};
    try {
        // A frame without "in" is read as having no changes from previous_.
        frame.input = RecordedInput::Read(line_.value("in", nlohmann::json::object()), previous_);
    } catch (const std::runtime_error& e) {
        Fail(e.what());
    }
    // Must follow every frame, as in ReplayWriter::Frame, since the next line's changes are
    // relative to this input.
    previous_ = frame.input;
    ++frames_;
    return frame;
}

ReplayCheck ReplayReader::Check() {
    const auto& frame = Member("check");
    // The range is tested on 64 bits before the value is read as an int; 4294967297 could
    // otherwise be narrowed to 1.
    const bool whole = frame.is_number_integer() && frame.get<std::int64_t>() >= 0 &&
                       frame.get<std::int64_t>() <= MAX_FRAMES;
    // The last condition refuses a second check of one frame: after a check of frame 60, another
    // finds frames_ and lastChecked_ both at 60.
    if (!whole || frame.get<int>() != frames_ || frames_ <= lastChecked_) {
        Fail("a check of frame " + frame.dump() + " after frame " + std::to_string(frames_) +
             " (one check a frame, after it)");
    }
    const auto& hash = Member("hash");
    const auto bytes = hash.is_string() ? Unhex(hash.get<std::string>()) : std::nullopt;
    // Eight bytes mean exactly 16 lower-case digits, so the stoull below can neither fail nor
    // overflow.
    if (!bytes || bytes->size() != 8) {
        Fail("hash must be 16 hexadecimal digits");
    }
    const auto& t = Member("t");
    if (!t.is_number() || !std::isfinite(t.get<double>())) {
        Fail("t must be the seconds of real time after the frame");
    }
    lastChecked_ = frames_;
    return {frames_, t.get<double>(), std::stoull(hash.get<std::string>(), nullptr, 16)};
}

void ReplayReader::End() {
    const auto& end = Member("end");
    if (!end.is_number_integer() || end.get<std::int64_t>() < 0 ||
        end.get<std::int64_t>() > MAX_FRAMES) {
        Fail("the end must be a whole number of frames from 0 to " + std::to_string(MAX_FRAMES) +
             ", not " + end.dump());
    }
    // Catches a file from which whole frame lines are missing although its end line is there.
    if (end.get<int>() != frames_) {
        Fail("the end names " + end.dump() + " frames, the file holds " + std::to_string(frames_));
    }
    ended_ = true;
    // Looking for one more line also makes ReplayLines read to the end of the file, so a damaged
    // gzip checksum or stray bytes show up here.
    if (ReadLine(MAX_LINE_BYTES, "a line")) {
        Fail("more lines after the end line");
    }
}

}  // namespace engine
