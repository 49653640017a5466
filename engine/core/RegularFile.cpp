/*
 * Reads a whole file into a string after checking that it is a regular file within a size limit.
 * The type is checked on the path and again on the open descriptor, and the size is checked before
 * reading and again with each block. Failures leave as a FileReadError carrying either an errno
 * value or a FileRefusal code from the category defined here, which lets callers tell the two
 * apart by category.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

class RefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file refusal"; }
    std::string message(int code) const override {
        switch (static_cast<FileRefusal>(code)) {
            case FileRefusal::Directory:
                return "a directory, not a regular file";
            case FileRefusal::Fifo:
                return "a FIFO, not a regular file";
            case FileRefusal::Device:
                return "a device, not a regular file";
            case FileRefusal::Socket:
                return "a socket, not a regular file";
            case FileRefusal::TooLarge:
                return "larger than the size allowed";
        }
        // Reached for a number that is no enumerator, since an error_code can carry any int.
        return "refused";
    }
};

// Returns an empty code, which tests false, for a regular file. The enumerators start at 1, so
// every refusal tests true.
std::error_code TypeRefusal(mode_t mode) {
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISDIR(mode)) {
        return FileRefusal::Directory;
    }
    if (S_ISFIFO(mode)) {
        return FileRefusal::Fifo;
    }
    if (S_ISSOCK(mode)) {
        return FileRefusal::Socket;
    }
    // Character and block devices, and whatever else matched none of the tests above.
    return FileRefusal::Device;
}

std::string SizeText(std::size_t bytes) {
    // 8388608 gives "8 MiB"; 1000 is no multiple of 2^20 and gives "1000 bytes".
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                   : std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd != -1) {
            ::close(fd);
        }
    }
};

}  // namespace

const std::error_category& FileRefusalCategory() {
    // Categories compare by address, so all codes must refer to this one object.
    static const RefusalCategory category;
    return category;
}

std::error_code make_error_code(FileRefusal refusal) {
    return {static_cast<int>(refusal), FileRefusalCategory()};
}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                            const std::string& what) {
    // Only builds the exception; the callers throw it. TooLarge is tested first because it belongs
    // to the refusal category too, whose general message lacks the limit.
    const auto fail = [&](std::error_code code) -> FileReadError {
        if (code == FileRefusal::TooLarge) {
            return {path.string() + ": larger than " + SizeText(limit) + ", the most a " + what +
                        " may hold",
                    code};
        }
        if (code.category() == FileRefusalCategory()) {
            return {path.string() + ": " + code.message(), code};
        }
        return {path.string() + ": the " + what + " cannot be read: " + code.message(), code};
    };
    // Checked before opening, so that opening has no effect on a device, and again on the open
    // file, which is what is read. A FIFO is opened without waiting for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) == -1) {
        // With the generic category, errno values compare equal to std::errc conditions.
        throw fail({errno, std::generic_category()});
    }
    if (const auto refused = TypeRefusal(info.st_mode)) {
        throw fail(refused);
    }
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd == -1) {
        throw fail({errno, std::generic_category()});
    }
    // The path may have come to name another file since the first check. This overwrites info, so
    // the size used below is that of the open file.
    if (::fstat(file.fd, &info) == -1) {
        throw fail({errno, std::generic_category()});
    }
    if (const auto refused = TypeRefusal(info.st_mode)) {
        throw fail(refused);
    }
    // Refused before the reserve, so an oversized file costs no memory. A file of exactly limit
    // bytes passes.
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        throw fail(FileRefusal::TooLarge);
    }
    std::string out;
    // Only a head start: the loop reads to the end of the file whatever size was reported.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const auto got = ::read(file.fd, buffer, sizeof buffer);
        // A signal interrupted the read before it delivered anything, so it is tried again.
        if (got == -1 && errno == EINTR) {
            continue;
        }
        if (got == -1) {
            throw fail({errno, std::generic_category()});
        }
        if (got == 0) {
            return out;
        }
        // The file may have grown since it was measured.
        if (out.size() + static_cast<std::size_t>(got) > limit) {
            throw fail(FileRefusal::TooLarge);
        }
        // Added only after the sum was checked: with a limit of 10 and 8 bytes held, a block of 3
        // is refused, so out never exceeds the limit.
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace engine
