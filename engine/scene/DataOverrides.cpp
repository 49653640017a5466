/*
 * Changes values in JSON documents from texts of the form PATH=VALUE. Parse turns one text into
 * steps and a value, and ParseChoices turns a list of values for one path into several overrides.
 * Apply follows the steps through a document and writes the value at the end; it may be called for
 * several documents, since an override that finds no place in one is only noted. Unmatched then
 * lists the overrides that found a place in none of them. Malformed text throws
 * std::invalid_argument, while a conflict with the document throws SceneLoadError.
 */
#include "engine/scene/DataOverrides.h"

#include <stdexcept>

#include "engine/scene/ParseJson.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/SceneLoadError.h"

namespace engine::scene {
namespace {

// Whether the kind of a JSON value is the same: numbers are one kind, whole or not.
bool SameKind(const Json& a, const Json& b) {
    // The JSON library has separate types for signed, unsigned and floating numbers, so 3 could
    // not replace 2.5 without the second test.
    return a.type() == b.type() || (a.is_number() && b.is_number());
}

std::string Quoted(std::string_view text) {
    return "\"" + Shortened(text) + "\"";
}

// The index an array step names, when it is written in decimal digits only.
bool IndexOf(const std::string& step, std::size_t size, std::size_t& index) {
    // Nine digits at most keep the value below 2^32, so std::stoul cannot overflow even where
    // unsigned long has 32 bits.
    if (step.empty() || step.size() > 9 || step.find_first_not_of("0123456789") != step.npos) {
        return false;
    }
    index = std::stoul(step);
    // An index past the end is not an error here: the caller goes on to look for an element with
    // those digits as its name or type.
    return index < size;
}

// The element of `array` that `step` names: by index, by "name", else by "type". Null with
// `miss` set when none does; throws when two do.
Json* Element(Json& array, const std::string& step, const std::string& label,
              const std::string& where, std::string& miss) {
    std::size_t index = 0;
    if (IndexOf(step, array.size(), index)) {
        return &array[index];
    }
    // The whole array is searched by name before any type is looked at, so an element named "Lamp"
    // is chosen over another of type "Lamp".
    for (const char* key : {"name", "type"}) {
        Json* found = nullptr;
        for (Json& element : array) {
            // An element without the member yields null, which equals no step, and so does not
            // match.
            if (element.is_object() && element.value(key, Json()) == step) {
                if (found != nullptr) {
                    throw SceneLoadError({label + ": " + ShortenedPath(where) + ": two elements " +
                                          "have the " + key + " " + Quoted(step) +
                                          "; name the one meant by its index"});
                }
                found = &element;
            }
        }
        if (found != nullptr) {
            return found;
        }
    }
    miss = "no element of " + ShortenedPath(where) + " is named or typed " + Quoted(step);
    return nullptr;
}

// The path of the element `step` found in `array`, as ReadContext writes paths.
std::string ElementPath(const Json& array, const Json* element, const std::string& where) {
    // The elements lie in one contiguous block, so the distance from the first is the index.
    // `element` must point into `array`.
    return where + "[" + std::to_string(element - &array[0]) + "]";
}

}  // namespace

DataOverride DataOverride::Parse(std::string_view text) {
    const std::string written(text);
    // The first '=' ends the path, so the value may contain more of them but a path cannot.
    const auto equals = text.find('=');
    if (equals == text.npos) {
        throw std::invalid_argument("needs PATH=VALUE, not '" + written + "'");
    }
    DataOverride o;
    o.path = std::string(text.substr(0, equals));
    // Cuts the path at its dots: "objects.Lamp.height" gives the steps "objects", "Lamp" and
    // "height". An empty path, a dot at either end or two dots in a row leave an empty step, which
    // is refused.
    for (std::size_t from = 0;;) {
        const auto dot = o.path.find('.', from);
        o.steps.push_back(o.path.substr(from, dot == o.path.npos ? dot : dot - from));
        if (o.steps.back().empty()) {
            throw std::invalid_argument("'" + written + "': the path '" + o.path +
                                        "' has an empty step (steps are names between dots)");
        }
        if (dot == o.path.npos) {
            break;
        }
        from = dot + 1;
    }
    const std::string value(text.substr(equals + 1));
    if (value.empty()) {
        throw std::invalid_argument("'" + written + "' has no value after '='");
    }
    try {
        o.value = ParseJson(value, "value");
    } catch (const SceneLoadError& e) {
        // A word that does not begin as JSON does is a string; anything else was meant as JSON.
        if (value.find_first_of("[{\"-0123456789") == 0) {
            throw std::invalid_argument("'" + written + "': the value does not read as JSON (" +
                                        e.errors().front() + ")");
        }
        // So red becomes the string "red", while 3km begins with a digit and is refused; as a
        // string it has to be written in quotes.
        o.value = value;
    }
    return o;
}

std::vector<DataOverride> DataOverride::ParseChoices(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == text.npos) {
        throw std::invalid_argument("needs PATH=V1,V2,..., not '" + std::string(text) + "'");
    }
    // Keeps the '=', so that each choice can be put after it and read by Parse like a text of its
    // own.
    const std::string_view path = text.substr(0, equals + 1);
    std::vector<DataOverride> choices;
    int depth = 0;
    bool quoted = false;
    std::size_t start = equals + 1;
    // Runs one position past the end, where a made-up comma closes the last choice. For
    // size=1,[2,3],"a,b" the choices are 1, [2,3] and "a,b", as commas inside brackets or quotes
    // do not split.
    for (std::size_t i = start; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ',';
        if (quoted) {
            // Inside quotes a backslash also skips the character after it, so an escaped quote
            // does not end the string.
            i += c == '\\' ? 1 : 0;
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth <= 0) {
            choices.push_back(
                Parse(std::string(path) + std::string(text.substr(start, i - start))));
            start = i + 1;
        }
    }
    return choices;
}

DataOverrides::DataOverrides(std::vector<DataOverride> overrides) {
    // The order is kept, so of two overrides for the same path the later one is written last and
    // wins.
    for (DataOverride& o : overrides) {
        entries_.push_back({std::move(o), false, {}});
    }
}

void DataOverrides::Apply(Json& document, const std::string& label) {
    // Entries are written one after another into the same document, so a later one sees what
    // earlier ones changed. If one throws, the changes made before it remain.
    for (Entry& entry : entries_) {
        const std::vector<std::string>& steps = entry.override.steps;
        Json* at = &document;
        std::string where = "$";
        std::string miss;
        for (std::size_t i = 0; i < steps.size() && at != nullptr; ++i) {
            const std::string& step = steps[i];
            const bool last = i + 1 == steps.size();
            Json* next = nullptr;
            std::string path = where + "." + Shortened(step);
            if (at->is_object()) {
                // Only the last step may name a member that does not exist yet, and it is then
                // added. A missing member earlier in the path is a miss, so a misspelt name does
                // not create new objects.
                if (auto it = at->find(step); it != at->end()) {
                    next = &*it;
                } else if (last) {
                    (*at)[step] = entry.override.value;
                    entry.matched = true;
                    break;
                } else {
                    miss = ShortenedPath(where) + " has no member " + Quoted(step);
                }
            } else if (at->is_array()) {
                next = Element(*at, step, label, where, miss);
                // A found element is shown by its index, as in $.objects[2], whichever way the
                // step named it.
                path = next != nullptr ? ElementPath(*at, next, where) : path;
            } else {
                miss =
                    ShortenedPath(where) + " is " + DescribeJson(*at) + ", not an object or array";
            }
            if (next != nullptr && last) {
                // A value may only replace one of the same kind: a string in place of a number
                // stops the load here, before anything is written for this entry.
                if (!SameKind(*next, entry.override.value)) {
                    throw SceneLoadError({label + ": " + ShortenedPath(path) + ": " +
                                          entry.override.path + " is set to " +
                                          DescribeJson(entry.override.value) + " in place of " +
                                          DescribeJson(*next) + ", a value of another kind"});
                }
                *next = entry.override.value;
                entry.matched = true;
            }
            // Null after a miss, which ends the walk.
            at = next;
            where = path;
        }
        // Kept with the entry, not thrown, because the path may exist in another document that is
        // still to come.
        if (!miss.empty()) {
            entry.misses.push_back(label + ": " + miss);
        }
    }
}

std::vector<std::string> DataOverrides::Unmatched() const {
    std::vector<std::string> lines;
    for (const Entry& entry : entries_) {
        // One match in any document is enough, and misses in the others are then not mentioned.
        // The answer is complete only after Apply has run on the last document.
        if (entry.matched) {
            continue;
        }
        std::string line = entry.override.path + " matches nothing";
        // Joins the reasons after a colon, one for each document in which the path ended early,
        // separated by semicolons.
        for (std::size_t i = 0; i < entry.misses.size(); ++i) {
            line += (i == 0 ? ": " : "; ") + entry.misses[i];
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace engine::scene
