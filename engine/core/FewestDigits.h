#pragma once

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {

// The text of `value` with the fewest significant digits (as printf's %g writes them) that reads
// back to the same T: the shortest text, for standard libraries without floating-point to_chars
// (the web build's). Writes into `out` and returns the length.
template <class T>
requires std::is_floating_point_v<T>
int FewestDigits(T value, char (&out)[32]) {
    for (int digits = 1;; ++digits) {
        const int length =
            std::snprintf(out, sizeof out, "%.*g", digits, static_cast<double>(value));
        if (digits >= std::numeric_limits<T>::max_digits10 ||
            static_cast<T>(std::strtod(out, nullptr)) == value) {
            return length;
        }
    }
}

}  // namespace engine
