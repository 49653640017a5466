/*
 * Writes a string to a file through C stdio and reports any failure.
 */
#include "apps/gemisles/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gemisles {

bool WriteText(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    bool written = out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Closes even after a short write; buffered bytes may fail only here, so success needs both.
    written = out != nullptr && std::fclose(out) == 0 && written;
    if (!written) {
        err << "cannot write " << file.string() << ": " << std::strerror(errno) << '\n';
    }
    return written;
}

}  // namespace gemisles
