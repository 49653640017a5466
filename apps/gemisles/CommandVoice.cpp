/*
 * Prefixes whole lines with a command's name as they pass to another stream. The buffer has no
 * storage of its own, so each character goes through overflow.
 */
#include "apps/gemisles/CommandVoice.h"

namespace gemisles {

std::string Voice(std::string_view command) {
    return "gemisles " + std::string(command) + ": ";
}

VoicedLines::VoicedLines(std::ostream& to, std::string_view command)
    : std::ostream(&buffer_), buffer_(to, Voice(command)) {}

VoicedLines::~VoicedLines() {
    flush();
}

VoicedLines::Buffer::int_type VoicedLines::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    // Written only when a line's first character arrives, so a final newline leaves no stray
    // prefix.
    if (lineStart_) {
        to_ << voice_;
    }
    const char ch = traits_type::to_char_type(c);
    to_.put(ch);
    lineStart_ = ch == '\n';
    if (lineStart_) {
        to_.flush();
    }
    return to_ ? c : traits_type::eof();
}

int VoicedLines::Buffer::sync() {
    return to_.flush() ? 0 : -1;
}

}  // namespace gemisles
