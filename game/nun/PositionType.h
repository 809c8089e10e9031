#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// What a place is to the Nun.
enum class PositionType : std::int32_t {
    COMUN = 0,      // a common zone she patrols: corridors, halls; she starts each day in one
    LOOK_ROOM = 1,  // a room she looks around in when she searches near a position
    ACTION = 2,     // used by scene logic only; no query returns it
};

template <>
struct EnumNames<PositionType> {
    static constexpr std::pair<PositionType, std::string_view> entries[] = {
        {PositionType::COMUN, "COMUN"},
        {PositionType::LOOK_ROOM, "LOOK_ROOM"},
        {PositionType::ACTION, "ACTION"}};
};

}  // namespace compline
