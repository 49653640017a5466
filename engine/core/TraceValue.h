#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Enum.h"
#include "engine/core/JsonText.h"

// How event arguments appear in traces: numbers and booleans as themselves, enumerations by name,
// tuples as arrays. Other types add a TraceValue overload next to their declaration.
namespace engine {

inline void TraceValue(JsonText& out, bool value) {
    out.Bool(value);
}

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) void TraceValue(JsonText& out, T value) {
    out.Int(static_cast<std::int64_t>(value));
}

inline void TraceValue(JsonText& out, float value) {
    out.Float(value);
}
inline void TraceValue(JsonText& out, double value) {
    out.Double(value);
}
inline void TraceValue(JsonText& out, std::string_view value) {
    out.String(value);
}
inline void TraceValue(JsonText& out, const std::string& value) {
    out.String(value);
}
inline void TraceValue(JsonText& out, const char* value) {
    out.String(value);
}

template <NamedEnum E>
void TraceValue(JsonText& out, E value) {
    const std::string_view name = EnumName(value);
    if (name.empty()) {
        out.Int(static_cast<std::int64_t>(value));
    } else {
        out.String(name);
    }
}

template <class... T>
void TraceValue(JsonText& out, const std::tuple<T...>& values) {
    out.BeginArray();
    std::apply([&out](const auto&... v) { (TraceValue(out, v), ...); }, values);
    out.EndArray();
}

}  // namespace engine
