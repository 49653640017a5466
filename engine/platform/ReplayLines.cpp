/*
 * Serves a gzip or plain-text file line by line without holding all of it. Compressed bytes wait
 * in input_, Unpack turns them into a chunk appended to pending_, and Next cuts lines from there,
 * calling Unpack only when no whole line is left. The constructor settles which of the two formats
 * is read, and both go through the same size limit and line logic.
 */
#include "engine/platform/ReplayLines.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/ReplayFile.h"

namespace engine {
namespace {

constexpr std::size_t UNPACK_CHUNK = std::size_t{1} << 16;

// The two bytes that open each gzip member. Callers must first make sure that two bytes are there.
bool StartsMember(const unsigned char* bytes) {
    return bytes[0] == 0x1f && bytes[1] == 0x8b;
}

}  // namespace

ReplayLines::ReplayLines(const std::filesystem::path& file)
    : name_(file.string()), file_(nullptr, &std::fclose), zip_(std::make_unique<z_stream_s>()) {
    struct stat info {};
    // Checked before opening, because fopen on a named pipe could wait for a writer.
    if (::stat(name_.c_str(), &info) != 0) {
        throw ReplayFileError(name_ + ": cannot be opened: " + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw ReplayFileError(name_ + ": not a regular file");
    }
    file_.reset(std::fopen(name_.c_str(), "rb"));
    if (!file_) {
        throw ReplayFileError(name_ + ": cannot be opened: " + std::strerror(errno));
    }
    input_.resize(UNPACK_CHUNK);
    zip_->next_in = input_.data();
    zip_->avail_in = 0;
    ReadInput();
    // A file of fewer than two bytes counts as plain text, an empty one included.
    if (zip_->avail_in < 2 || !StartsMember(zip_->next_in)) {
        // Plain text: what was read for the look is the first of it.
        pending_.assign(reinterpret_cast<const char*>(zip_->next_in), zip_->avail_in);
        unpacked_ = pending_.size();
        zip_->avail_in = 0;
        return;
    }
    gzip_ = true;
    // 15 allows the largest window and the added 16 makes zlib accept only the gzip wrapper, whose
    // checksum it verifies.
    if (inflateInit2(zip_.get(), 15 + 16) != Z_OK) {
        throw ReplayFileError(name_ + ": cannot start unpacking it");
    }
}

ReplayLines::~ReplayLines() {
    // For plain text inflateInit2 was never called, so there is nothing to end.
    if (gzip_) {
        inflateEnd(zip_.get());
    }
}

bool ReplayLines::ReadInput() {
    // Unread bytes move to the front and new ones are read in behind them; the ranges can overlap,
    // hence memmove. The result tells whether new bytes came, not whether any are waiting.
    if (zip_->avail_in > 0 && zip_->next_in != input_.data()) {
        std::memmove(input_.data(), zip_->next_in, zip_->avail_in);
    }
    zip_->next_in = input_.data();
    const std::size_t got =
        std::fread(input_.data() + zip_->avail_in, 1, input_.size() - zip_->avail_in, file_.get());
    if (got == 0 && std::ferror(file_.get()) != 0) {
        Damaged(std::string("read error: ") + std::strerror(errno));
    }
    zip_->avail_in += static_cast<uInt>(got);
    return got > 0;
}

void ReplayLines::Damaged(const std::string& reason) const {
    throw ReplayFileError(name_ + ": the compressed data is damaged or cut short (" + reason +
                          ") after " + std::to_string(unpacked_) + " bytes unpacked");
}

bool ReplayLines::Unpack() {
    if (ended_) {
        return false;
    }
    std::string& chunk = chunk_;
    chunk.resize(UNPACK_CHUNK);
    std::size_t produced = 0;
    if (!gzip_) {
        produced = std::fread(chunk.data(), 1, chunk.size(), file_.get());
        if (produced == 0) {
            if (std::ferror(file_.get()) != 0) {
                throw ReplayFileError(name_ + ": read error: " + std::strerror(errno));
            }
            ended_ = true;
        }
    }
    // inflate can use up input without giving output, for instance on a member's header, so this
    // repeats until there are bytes to return or the data ends.
    while (gzip_ && produced == 0) {
        if (zip_->avail_in == 0 && !ReadInput()) {
            Damaged("the file ends inside the compressed data");
        }
        zip_->next_out = reinterpret_cast<Bytef*>(chunk.data());
        zip_->avail_out = static_cast<uInt>(chunk.size());
        const int code = inflate(zip_.get(), Z_NO_FLUSH);
        produced = chunk.size() - zip_->avail_out;
        if (code == Z_STREAM_END) {
            // Another member may follow; anything else after the data is not a recording's.
            if (zip_->avail_in < 2) {
                ReadInput();
            }
            if (zip_->avail_in == 0) {
                ended_ = true;
                // This last call may still have produced bytes; they are returned now, and the
                // next call returns false through ended_.
                break;
            }
            if (zip_->avail_in < 2 || !StartsMember(zip_->next_in)) {
                throw ReplayFileError(name_ +
                                      ": bytes follow the end of the compressed data "
                                      "(after " +
                                      std::to_string(unpacked_ + produced) + " bytes unpacked)");
            }
            // Readies the stream for the next member while next_in stays where that member begins.
            inflateReset(zip_.get());
        } else if (code != Z_OK) {
            Damaged(zip_->msg != nullptr ? zip_->msg : "error " + std::to_string(code));
        }
    }
    unpacked_ += produced;
    // Tested after each chunk, so unpacking stops at most one chunk past the limit.
    if (unpacked_ > MAX_BYTES) {
        throw ReplayFileError(name_ + ": larger than " + std::to_string(MAX_BYTES >> 20) +
                              " MiB unpacked, not a recording this game makes");
    }
    pending_.append(chunk.data(), produced);
    return produced > 0;
}

bool ReplayLines::Next(std::string& line, std::size_t limit, const char* what) {
    // Marks where the search resumes, so that a long line is not searched from its start again
    // after each chunk.
    std::size_t searched = start_;
    for (;;) {
        const std::size_t end = pending_.find('\n', searched);
        // Without a newline yet, the part read so far counts as the length. With a limit of 4,
        // "abcdef" is refused at once, wherever its newline may be.
        const std::size_t length = (end == std::string::npos ? pending_.size() : end) - start_;
        if (length > limit) {
            throw ReplayFileError(name_ + ": line " + std::to_string(number_ + 1) +
                                  ": longer than " + std::to_string(limit) + " bytes, " + what +
                                  " is not as long");
        }
        if (end != std::string::npos) {
            line.assign(pending_, start_, length);
            // Advancing start_ avoids shifting the rest of the buffer for every line.
            start_ = end + 1;
            ++number_;
            return true;
        }
        // What is left of the lines read goes to the front before more is unpacked behind it.
        pending_.erase(0, start_);
        start_ = 0;
        searched = pending_.size();
        if (!Unpack()) {
            if (pending_.empty()) {
                return false;
            }
            line.swap(pending_);
            pending_.clear();
            ++number_;
            return true;
        }
    }
}

}  // namespace engine
