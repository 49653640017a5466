/*
 * Builds the CLI11 validators that options attach with check(): an empty result accepts the text,
 * any other is the message that refuses it. Numbers are parsed with from_chars, which ignores the
 * locale and skips no leading blanks, and the whole text must be used up. Each validator also
 * carries its wording as a description, which CLI11 joins to the option's type name and NeedsOf
 * cuts out again.
 */
#include "apps/gemisles/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/platform/HeadlessRunner.h"

namespace gemisles {
namespace {

// The check's failure, which the command line's error turns into "FLAG needs ...".
std::string Needs(const std::string& what, const std::string& text) {
    return "needs " + what + ", not '" + text + "'";
}

}  // namespace

CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
    const std::string what =
        "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, what](std::string& text) {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            // The position test refuses leftovers: "12x" and "1.5" parse without an error but stop
            // at the x and the point. Empty text and numbers beyond 64 bits come back as errors.
            return error == std::errc{} && at == end && value >= min && value <= max
                       ? std::string()
                       : Needs(what, text);
        },
        what);
}

const CLI::Validator& SeedValidator() {
    static const CLI::Validator seed(
        [](std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            // Parsed unsigned, so a minus sign is an error, and 18446744073709551616, one past the
            // top, is out of range.
            return error == std::errc{} && at == end
                       ? std::string()
                       : Needs("a whole number from 0 to " + std::to_string(UINT64_MAX), text);
        },
        "a whole number from 0 to " + std::to_string(UINT64_MAX));
    return seed;
}

CLI::Validator Seconds(bool zero) {
    const std::string what =
        zero ? "a number of seconds, 0 or more" : "a number of seconds above 0";
    return CLI::Validator(
        [zero, what](std::string& text) {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            // from_chars also reads "inf" and "nan", so being finite is tested apart from the
            // bounds.
            const bool inRange = std::isfinite(value) && (zero ? value >= 0.0 : value > 0.0);
            return error == std::errc{} && at == end && inRange ? std::string() : Needs(what, text);
        },
        what);
}

CLI::Validator UntilValidator() {
    // Whole-number division rounds down, so MOST seconds of 60 frames stay within MAX_FRAMES.
    constexpr int MOST = engine::HeadlessOptions::MAX_FRAMES / 60;
    const std::string needs =
        "win or a whole number of game seconds from 1 to " + std::to_string(MOST);
    return CLI::Validator(
        [needs](std::string& text) {
            // WholeNumber's message would leave out win, so it serves as a sign of failure and is
            // replaced below.
            const std::string problem = text == "win" ? "" : WholeNumber(1, MOST)(text);
            return problem.empty() ? problem : "needs " + needs + ", not '" + text + "'";
        },
        needs);
}

CLI::Validator ExistingFileOf(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) {
            std::error_code error;
            // The overload with an error code does not throw when the lookup fails.
            const auto status = std::filesystem::status(text, error);
            if (!std::filesystem::exists(status)) {
                return "needs " + what + "; '" + text + "' does not exist";
            }
            if (std::filesystem::is_directory(status)) {
                return "needs " + what + "; '" + text + "' is a directory";
            }
            return std::string();
        },
        what);
}

std::string NeedsOf(const CLI::Option& option) {
    const std::string type = option.get_type_name();
    // "FILE:a scene file" gives "a scene file". The cut is at the first colon, so a type name must
    // not hold one itself.
    const auto colon = type.find(':');
    return colon == std::string::npos ? std::string() : type.substr(colon + 1);
}

}  // namespace gemisles
