#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// The kind of an openable and of a noise the Nun hears. Noises of loose objects are TAKEABLE.
enum class objectType : std::int32_t {
    LOCKER = 0,
    DOOR = 1,
    DRAWER = 2,
    TRAP_DOOR = 3,
    PERSIANA = 4,  // roller shutter
    PALANCA = 5,   // lever
    TAKEABLE = 6,
    WINDOW = 7,
    PERSIANA_SMALL = 8,  // small shutter
    PUERTA_HORNO = 9,    // oven door
};

template <>
struct EnumNames<objectType> {
    static constexpr std::pair<objectType, std::string_view> entries[] = {
        {objectType::LOCKER, "LOCKER"},
        {objectType::DOOR, "DOOR"},
        {objectType::DRAWER, "DRAWER"},
        {objectType::TRAP_DOOR, "TRAP_DOOR"},
        {objectType::PERSIANA, "PERSIANA"},
        {objectType::PALANCA, "PALANCA"},
        {objectType::TAKEABLE, "TAKEABLE"},
        {objectType::WINDOW, "WINDOW"},
        {objectType::PERSIANA_SMALL, "PERSIANA_SMALL"},
        {objectType::PUERTA_HORNO, "PUERTA_HORNO"},
    };
};

}  // namespace compline
