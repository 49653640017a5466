/*
 * Prepares UTF-8 text for SVG by walking its bytes; shortening and measuring count code points
 * through StartsCodePoint. Text has to be shortened before it is escaped, since a cut after
 * escaping could split an entity.
 */
#include "game/autopilot/chart/SvgText.h"

#include <cassert>

namespace {

bool StartsCodePoint(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

std::string SvgEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be
                // negative there and turn into spaces.
                out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        }
    }
    return out;
}

std::string SvgShorten(std::string_view text, std::size_t maxChars) {
    assert(maxChars > 0);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // True only at the start of character maxChars + 1, so text that just fits stays whole.
        // With maxChars 5, "abcdef" stops at i = 5 and becomes "abcd" plus the ellipsis.
        if (StartsCodePoint(text[i]) && chars++ == maxChars) {
            // One character less, to make room for the ellipsis.
            std::size_t cut = i;
            do {
                --cut;
            } while (cut > 0 && !StartsCodePoint(text[cut]));
            return std::string(text.substr(0, cut)) + "\u2026";
        }
    }
    return std::string(text);
}

double SvgTextWidth(std::string_view text, double fontSize) {
    double chars = 0.0;
    for (const char c : text) {
        chars += StartsCodePoint(c) ? 1.0 : 0.0;
    }
    return chars * fontSize * 0.62;
}
