#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// zlib's stream state.
struct z_stream_s;

namespace engine {

// The lines of a recording's file, unpacked as they are read, so that memory holds one line at a
// time whatever the file unpacks to. The file is gzip data (members one after another, as gzip
// allows) or plain text. Every problem throws ReplayFileError naming the file: a file that is
// not a regular file, damaged or cut-short compressed data, bytes after the compressed data that
// start no further member, more than MAX_BYTES unpacked, and a line longer than its reader allows
// (refused as soon as it is that long, before the rest of it is unpacked).
class ReplayLines {
public:
    // The most a recording unpacks to: about 40 hours of frames at 60 a second.
    static constexpr std::size_t MAX_BYTES = std::size_t{512} << 20;

    explicit ReplayLines(const std::filesystem::path& file);
    ~ReplayLines();
    ReplayLines(const ReplayLines&) = delete;
    ReplayLines& operator=(const ReplayLines&) = delete;

    // The next line, without its newline, into `line`; false at the end of the data. A line of
    // more than `limit` bytes is refused, naming `what` it is ("a frame line").
    bool Next(std::string& line, std::size_t limit, const char* what);
    // The number of the line last read, from 1.
    int number() const { return number_; }
    const std::string& name() const { return name_; }

private:
    // Unpacks more bytes onto the end of pending_; false at the end of the data.
    bool Unpack();
    bool ReadInput();
    [[noreturn]] void Damaged(const std::string& reason) const;

    std::string name_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::unique_ptr<z_stream_s> zip_;
    bool gzip_ = false;
    bool ended_ = false;
    std::vector<unsigned char> input_;
    // Unpacked bytes not yet returned start at start_.
    std::string pending_;
    std::size_t start_ = 0;
    std::string chunk_;
    std::size_t unpacked_ = 0;
    int number_ = 0;
};

}  // namespace engine
