#include "engine/core/FewestDigits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// The significant digits of a number's text: its mantissa without sign, point, leading zeros or,
// in fixed notation, trailing zeros.
std::string Digits(std::string_view text) {
    const auto exponent = text.find_first_of("eE");
    std::string digits;
    for (char c : text.substr(0, exponent)) {
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) {
            digits += c;
        }
    }
    if (exponent == std::string_view::npos || text.find('.') != std::string_view::npos) {
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
        }
    }
    return digits;
}

// The web build writes numbers with FewestDigits where the desktop uses to_chars: both must read
// back to the same number, with the same significant digits.
template <class T>
void ExpectAgreesWithToChars(T value) {
    char fewest[32];
    const int length = engine::FewestDigits(value, fewest);
    const std::string text(fewest, static_cast<std::size_t>(length));
    char shortest[32];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    const std::string expected(shortest, end);

    T back{};
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, value) << text;
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
    EXPECT_EQ(Digits(text), Digits(expected)) << text << " against " << expected;
}

TEST(FewestDigits, ReadsBackWithTheDigitsToCharsWouldWrite) {
    for (float value : {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 2.5f, -7.125f, 1e-7f, 3.4028235e38f,
                        1.17549435e-38f, 1.4e-45f, 16777217.0f, 100000.0f, 0.05000000074505806f}) {
        ExpectAgreesWithToChars(value);
    }
    for (double value : {0.0, 0.1, 1.0 / 3.0, 123456.789, -2.0e-10, 5e-324, 1.7976931348623157e308,
                         2.2250738585072014e-308, 9007199254740993.0, 1e21, 1e23, 100000.0}) {
        ExpectAgreesWithToChars(value);
    }
}

}  // namespace
