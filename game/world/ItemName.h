#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// The identities of the puzzle items dealt into containers at the start of a game. An item also
// carries the touchable id the puzzles test; this one only says which slots fit it.
enum class itemName : std::int32_t {
    CABLE = 1,
    LOCKER_CODE = 2,
    GOAT_HEAD = 3,
    MANTA = 4,
    CROWBAR = 5,
    SCISSORS = 6,
    BIBLE = 7,
    DOLL = 8,
    CRANK = 9,
    OIL_BOTTLE = 10,
};

template <>
struct EnumNames<itemName> {
    static constexpr std::pair<itemName, std::string_view> entries[] = {
        {itemName::CABLE, "CABLE"},         {itemName::LOCKER_CODE, "LOCKER_CODE"},
        {itemName::GOAT_HEAD, "GOAT_HEAD"}, {itemName::MANTA, "MANTA"},
        {itemName::CROWBAR, "CROWBAR"},     {itemName::SCISSORS, "SCISSORS"},
        {itemName::BIBLE, "BIBLE"},         {itemName::DOLL, "DOLL"},
        {itemName::CRANK, "CRANK"},         {itemName::OIL_BOTTLE, "OIL_BOTTLE"},
    };
};

}  // namespace compline
