/*
 * Writes and reads recordings as compressed lines of JSON. Loading unpacks the file into memory
 * and then takes it line by line: the first as the header, the others by the member that marks
 * them, up to the end line. Writing makes the same lines while the game runs. Both sides keep the
 * previous frame's input, because a frame line holds only changes, so a lost or reordered frame
 * line would alter those after it.
 */
#include "engine/platform/ReplayFile.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

constexpr const char* MAGIC = "gemisles";

std::string Hex(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned: as a negative char, 0xe9 would index outside DIGITS. Each
    // byte gives its high digit first, so 0x2f becomes "2f".
    for (const unsigned char c : bytes) {
        text += DIGITS[c >> 4];
        text += DIGITS[c & 15];
    }
    return text;
}

int Nibble(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Upper-case digits end here too; Hex writes lower case only.
    return -1;
}

// The reverse of Hex: "1f" gives 1 * 16 + 15 = 31. An odd length or a bad digit gives none, not
// the part read so far.
std::optional<std::string> Unhex(const std::string& text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = Nibble(text[i]);
        const int low = Nibble(text[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminator. The zero padding matters, because Reader::Check insists
    // on exactly 16 digits.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The whole file unpacked; a plain (not gzip'd) file reads as it is.
std::string Unpack(const std::filesystem::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    if (in == nullptr) {
        throw ReplayFileError(file.string() + ": cannot be opened");
    }
    std::string text;
    char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(in, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
        // Tested as the data grows, since a small compressed file can unpack to a huge one. The
        // text passes the limit by at most one buffer before reading stops.
        if (text.size() > ReplayFile::MAX_BYTES) {
            gzclose(in);
            throw ReplayFileError(file.string() + ": larger than " +
                                  std::to_string(ReplayFile::MAX_BYTES >> 20) +
                                  " MiB unpacked, not a recording this game makes");
        }
    }
    // A stream that ends too early can make gzread return 0 as at a normal end, so the stream's
    // error code is asked for as well as the sign of `got`. The message is copied because gzclose
    // frees zlib's own text.
    int code = Z_OK;
    const std::string message = gzerror(in, &code);
    gzclose(in);
    if (got < 0 || code != Z_OK) {
        throw ReplayFileError(file.string() + ": the compressed data is damaged or cut short (" +
                              message + ") after " + std::to_string(text.size()) +
                              " bytes unpacked");
    }
    return text;
}

// Reads the lines of one recording; every error names the file and the line.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file.string()) {}

    Replay Read(const std::string& text) {
        std::size_t at = 0;
        while (at < text.size() && !ended_) {
            const std::size_t end = text.find('\n', at);
            // A last line without a newline runs to the end of the text; `at` then lands one past
            // the size, which ends the loop. A newline after the end line leaves `at` equal to the
            // size and is accepted, but a further blank line is not.
            const std::size_t stop = end == std::string::npos ? text.size() : end;
            ++line_;
            Line(std::string_view(text).substr(at, stop - at));
            at = stop + 1;
        }
        if (line_ == 0) {
            throw ReplayFileError(file_ + ": empty, not a recording");
        }
        if (!ended_) {
            throw ReplayFileError(file_ + ": cut short after line " + std::to_string(line_) + " (" +
                                  std::to_string(replay_.frames.size()) +
                                  " frames and no end line)");
        }
        if (at < text.size()) {
            Fail("more lines after the end line");
        }
        // Moves the result out of the member, so a Reader serves for one Read.
        return std::move(replay_);
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayFileError(file_ + ": line " + std::to_string(line_) + ": " + what);
    }

    void Line(std::string_view text) {
        // Parsing without exceptions gives a discarded value for bad text, so the error can carry
        // the file and line.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            if (line_ == 1) {
                throw ReplayFileError(file_ + ": not a recording (its first line is no header)");
            }
            Fail("not a JSON object");
        }
        try {
            if (line_ == 1) {
                Header(line);
            } else if (line.contains("dt")) {
                Frame(line);
            } else if (line.contains("check")) {
                Check(line);
            } else if (line.contains("end")) {
                End(line);
            } else {
                Fail("neither a frame, a check nor the end");
            }
        } catch (const nlohmann::json::exception&) {
            // A required member that is missing also arrives here, as at() throws from the same
            // family of exceptions.
            Fail("a member has the wrong type");
        } catch (const std::runtime_error& e) {
            // Errors from Fail already name the file and line and pass through unchanged. Others,
            // such as those of RecordedInput::Read, get both added below.
            if (dynamic_cast<const ReplayFileError*>(&e) != nullptr) {
                throw;
            }
            Fail(e.what());
        }
    }

    void Header(const nlohmann::json& line) {
        if (line.value("replay", "") != MAGIC) {
            throw ReplayFileError(file_ + ": not a recording (its first line is no header)");
        }
        const auto& version = line.at("version");
        if (!version.is_number_integer() || version.get<int>() != ReplayHeader::VERSION) {
            Fail("version " + version.dump() + " cannot be read (this game reads version " +
                 std::to_string(ReplayHeader::VERSION) + ")");
        }
        ReplayHeader& header = replay_.header;
        header.scene = line.at("scene").get<std::string>();
        if (!line.at("seed").is_number_unsigned()) {
            Fail("the seed must be a whole number from 0 to 18446744073709551615");
        }
        header.seed = line.at("seed").get<std::uint64_t>();
        header.progressFile = line.at("progressFile").get<std::string>();
        // The name is one that ReadProgress joins to a directory, where an empty name, "." or ".."
        // would give a directory instead of a file.
        if (header.progressFile.empty() || header.progressFile.find('/') != std::string::npos ||
            header.progressFile == "." || header.progressFile == "..") {
            Fail("progressFile must be a plain file name");
        }
        // Null says that there was no progress file. The member itself is required.
        if (const auto& progress = line.at("progress"); !progress.is_null()) {
            header.progress = Unhex(progress.get<std::string>());
            if (!header.progress) {
                Fail("progress must be the bytes in lower-case hexadecimal");
            }
        }
    }

    void Frame(const nlohmann::json& line) {
        const double dt = line.at("dt").get<double>();
        // Written as a negation so that a NaN, which fails every comparison, is refused too.
        if (!(dt > 0.0) || !std::isfinite(dt)) {
            Fail("dt must be a positive number of seconds");
        }
        // The first frame is read against a default RecordedInput, which is also how
        // ReplayWriter's previous_ starts. The two must stay alike.
        const RecordedInput& previous =
            replay_.frames.empty() ? RecordedInput{} : replay_.frames.back().input;
        replay_.frames.push_back(
            {dt, RecordedInput::Read(line.value("in", nlohmann::json::object()), previous)});
    }

    void Check(const nlohmann::json& line) {
        const int frame = line.at("check").get<int>();
        const int last = replay_.checks.empty() ? 0 : replay_.checks.back().frame;
        // A check belongs to the frame just read: after 60 frames it must say 60, and a second one
        // for frame 60 fails on `frame <= last`. Checks therefore rise strictly, as ReplayChecker
        // needs. A check before the first frame is refused as well.
        if (frame != static_cast<int>(replay_.frames.size()) || frame <= last) {
            Fail("a check of frame " + std::to_string(frame) + " after frame " +
                 std::to_string(replay_.frames.size()) + " (one check a frame, after it)");
        }
        const std::string hash = line.at("hash").get<std::string>();
        const auto bytes = Unhex(hash);
        // Unhex vets the digits first because std::stoull alone would accept a sign or a prefix
        // and stop quietly at a bad character. Eight bytes also fit 64 bits, so it cannot
        // overflow.
        if (!bytes || bytes->size() != 8) {
            Fail("hash must be 16 hexadecimal digits");
        }
        replay_.checks.push_back(
            {frame, line.at("t").get<double>(), std::stoull(hash, nullptr, 16)});
    }

    void End(const nlohmann::json& line) {
        const int frames = line.at("end").get<int>();
        // Catches frame lines lost from the middle, which would otherwise still parse.
        if (frames != static_cast<int>(replay_.frames.size())) {
            Fail("the end names " + std::to_string(frames) + " frames, the file holds " +
                 std::to_string(replay_.frames.size()));
        }
        ended_ = true;
    }

    std::string file_;
    Replay replay_;
    int line_ = 0;
    bool ended_ = false;
};

}  // namespace

Replay ReplayFile::Load(const std::filesystem::path& file) {
    return Reader(file).Read(Unpack(file));
}

ReplayWriter::ReplayWriter(const std::filesystem::path& file, const ReplayHeader& header)
    : file_(gzopen(file.c_str(), "wb")) {
    if (file_ == nullptr) {
        throw std::runtime_error("cannot write the recording to " + file.string());
    }
    nlohmann::json line = {{"replay", MAGIC},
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

ReplayWriter::~ReplayWriter() {
    // Close leaves file_ null. A writer destroyed without Close still closes its file, but with no
    // end line, so Load reports the recording as cut short.
    if (file_ != nullptr) {
        gzclose(file_);
    }
}

void ReplayWriter::Frame(double dt, const RecordedInput& input) {
    nlohmann::json line = {{"dt", dt}};
    // An idle frame is written with its dt alone, and Reader::Frame takes the missing "in" as an
    // empty object. previous_ must be replaced only after the comparison.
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
    // Closing flushes what zlib still buffers, so its result counts along with the earlier writes.
    // Nothing may be written after this, as file_ is gone.
    const bool closed = gzclose(file_) == Z_OK;
    file_ = nullptr;
    return closed && !failed_;
}

void ReplayWriter::Line(const std::string& text) {
    // dump() without indentation escapes line breaks inside strings, so this newline is the only
    // one and separates the lines reliably. A short write is remembered for Close.
    const std::string line = text + '\n';
    if (gzwrite(file_, line.data(), static_cast<unsigned>(line.size())) !=
        static_cast<int>(line.size())) {
        failed_ = true;
    }
}

}  // namespace engine
