/*
 * Builds the text that help shows after an option's name: its value name, a repeat mark, whether
 * it is required, and the options it needs or excludes. The CLI11 formatter calls the override
 * while laying out help, and PlainName reduces the parser's combined type string to one word for
 * it.
 */
#include "apps/gemisles/PlainHelpFormatter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace gemisles {
namespace {

// The parser's own labels for a value's type, which say nothing to a player.
constexpr std::array<std::string_view, 7> TYPE_LABELS = {"TEXT",   "INT",     "UINT", "FLOAT",
                                                         "NUMBER", "BOOLEAN", "CHAR"};

std::string PlainName(const CLI::Option& option) {
    // The type name is followed by the checks' labels: "TEXT:FILE", "INT:INT in [16 - 16384]".
    std::string name = option.get_type_name();
    // Without a colon, find gives npos and the whole name is kept. "TEXT:FILE" is cut to "TEXT",
    // which counts as a generic label and is replaced below.
    name = name.substr(0, name.find(':'));
    if (std::find(TYPE_LABELS.begin(), TYPE_LABELS.end(), name) == TYPE_LABELS.end()) {
        return name;
    }
    if (option.get_positional()) {
        return {};  // a positional is shown by its name already
    }
    name = option.get_lnames().empty() ? option.get_name() : option.get_lnames().front();
    // A long name such as `max-size` becomes MAX_SIZE. The unsigned char parameter matters because
    // toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c == '-' ? '_' : static_cast<char>(std::toupper(c));
    });
    return name;
}

}  // namespace

std::string PlainHelpFormatter::make_option_opts(const CLI::Option* option) const {
    std::string text;
    // A type size of 0 marks a flag, which takes no value and so has nothing to name here.
    if (option->get_type_size() != 0) {
        if (const std::string name = PlainName(*option); !name.empty()) {
            text += " " + name;
        }
        // This maximum is what CLI11 gives an option that fills a vector, such as the files of
        // `scene check`.
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size) {
            text += " ...";
        }
        if (option->get_required()) {
            text += " " + get_label("REQUIRED");
        }
    }
    if (!option->get_needs().empty()) {
        text += " " + get_label("Needs") + ":";
        for (const CLI::Option* other : option->get_needs()) {
            text += " " + other->get_name();
        }
    }
    if (!option->get_excludes().empty()) {
        text += " " + get_label("Excludes") + ":";
        for (const CLI::Option* other : option->get_excludes()) {
            text += " " + other->get_name();
        }
    }
    return text;
}

}  // namespace gemisles
