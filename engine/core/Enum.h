#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Enumerations with their names: GEM_ENUM(Name, A, B, C) declares `enum class Name : int32_t`
// with the values 0, 1, 2 ... in declaration order, plus the names used by scene data, traces and
// messages. Use it at namespace scope; the names are found through the enumeration's namespace.
namespace engine {
namespace detail {

constexpr std::size_t CountEnumNames(std::string_view list) {
    std::size_t count = 1;
    for (char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

constexpr bool IsNameSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t';
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitEnumNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    std::size_t index = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || list[i] == ',') {
            std::size_t b = start;
            std::size_t e = i;
            while (b < e && IsNameSpace(list[b])) {
                ++b;
            }
            while (e > b && IsNameSpace(list[e - 1])) {
                --e;
            }
            names[index++] = list.substr(b, e - b);
            start = i + 1;
        }
    }
    return names;
}

}  // namespace detail

template <class E>
concept NamedEnum = requires(E e) {
    {EnumNamesOf(e)};
};

template <NamedEnum E>
constexpr auto EnumNames() {
    return EnumNamesOf(E{});
}

// The declared name of a value, or "" for a value outside the declaration.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    constexpr auto names = EnumNames<E>();
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(names.size())) {
        return {};
    }
    return names[static_cast<std::size_t>(index)];
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    constexpr auto names = EnumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumNames<E>().size();
}

// The value as an index into arrays laid out in declaration order.
template <class E>
constexpr std::size_t Index(E value) {
    return static_cast<std::size_t>(value);
}

}  // namespace engine

#define GEM_ENUM(Name, ...)                                                                      \
    enum class Name : std::int32_t { __VA_ARGS__ };                                              \
    [[maybe_unused]] constexpr auto EnumNamesOf(Name) {                                          \
        return ::engine::detail::SplitEnumNames<::engine::detail::CountEnumNames(#__VA_ARGS__)>( \
            #__VA_ARGS__);                                                                       \
    }
