#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace compline {

// The names of an enumeration's values, as scene files and the trace write them. A game enum
// declares them once beside itself:
//   template <> struct EnumNames<NunState> {
//       static constexpr std::pair<NunState, std::string_view> entries[] = {{NunState::IDLE, "IDLE"}, ...};
//   };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = requires {
    EnumNames<E>::entries;
};

template <NamedEnum E>
constexpr std::string_view EnumName(const E value) {
    for (const auto& [entry, name] : EnumNames<E>::entries) {
        if (entry == value) return name;
    }
    return "?";
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(const std::string_view name) {
    for (const auto& [entry, entryName] : EnumNames<E>::entries) {
        if (entryName == name) return entry;
    }
    return std::nullopt;
}

}  // namespace compline
