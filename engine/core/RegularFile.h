#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

// Why a file was refused although the system could open it: it is not a regular file, or it
// holds more than its reader allows.
enum class FileRefusal { Directory = 1, Fifo, Device, Socket, TooLarge };
const std::error_category& FileRefusalCategory();
std::error_code make_error_code(FileRefusal refusal);

// A file that could not be read, named in the message, with the reason as a code: an
// operating-system error (no_such_file_or_directory for a missing file) or a FileRefusal.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const std::string& message, std::error_code code)
        : std::runtime_error(message), code_(code) {}
    std::error_code code() const { return code_; }

private:
    std::error_code code_;
};

// The whole content of the regular file at `path` (a symbolic link is followed), refusing a
// directory, FIFO, device or socket without reading or waiting on it, and a file of more than
// `limit` bytes. `what` names the kind of file in the message ("scene file"). Throws
// FileReadError, whose message is "<path>: <what went wrong>".
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t limit,
                            const std::string& what);

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileRefusal> : std::true_type {};
