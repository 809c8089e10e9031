/*
 * Gives each place of the school a fixed number and the text name that goes with it. Markers and
 * registry records are matched by the enum value, while the EnumNames table supplies the text, as
 * when PositionsController names a place in a warning. The numbers and the table are two hand-kept
 * lists, so a new place needs an entry in both.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// The school's places, as the place markers name them.
enum class PositionPlace : std::int32_t {
    START_ROOM = 0,  // where the child starts each day; the Nun treats it specially
    MAIN_ENTRANCE_ROOM = 1,
    STAIRS_ZONE_FLOOR1 = 2,
    STAIRS_ZONE_FLOOR2 = 3,
    HEADS_ROOM = 4,
    SKELETON_ZONE = 5,
    GYM = 6,
    BATHS = 7,
    CLASSROOM1 = 8,
    CLASSROOM2 = 9,
    KITCHEN_BIG = 10,
    KITCHEN_SMALL = 11,
    FLOOR1_PASS1 = 12,
    FLOOR1_PASS2 = 13,
    FLOOR1_PASS3 = 14,
    FLOOR1_PASS4 = 15,
    BATH1 = 16,
    BATH2 = 17,
    BATH3 = 18,
    SWITCH_ZONE = 19,
    HOLE_ROOM = 20,
    CLASSROOM3 = 21,
    NUN_ROOM1 = 22,
    NUNS_ROOMS_PASILLO = 23,
    RITUAL_ROOM = 24,
    START_ROOM_PASILLO = 25,
};

// The pairs stand in the enum's order, 0 to 25, and repeat each enumerator's spelling, so GYM,
// number 6, is the seventh pair and reads "GYM". The compiler does not notice an enumerator left
// out here, so a gap shows up only when that name is looked up.
template <>
struct EnumNames<PositionPlace> {
    static constexpr std::pair<PositionPlace, std::string_view> entries[] = {
        {PositionPlace::START_ROOM, "START_ROOM"},
        {PositionPlace::MAIN_ENTRANCE_ROOM, "MAIN_ENTRANCE_ROOM"},
        {PositionPlace::STAIRS_ZONE_FLOOR1, "STAIRS_ZONE_FLOOR1"},
        {PositionPlace::STAIRS_ZONE_FLOOR2, "STAIRS_ZONE_FLOOR2"},
        {PositionPlace::HEADS_ROOM, "HEADS_ROOM"},
        {PositionPlace::SKELETON_ZONE, "SKELETON_ZONE"},
        {PositionPlace::GYM, "GYM"},
        {PositionPlace::BATHS, "BATHS"},
        {PositionPlace::CLASSROOM1, "CLASSROOM1"},
        {PositionPlace::CLASSROOM2, "CLASSROOM2"},
        {PositionPlace::KITCHEN_BIG, "KITCHEN_BIG"},
        {PositionPlace::KITCHEN_SMALL, "KITCHEN_SMALL"},
        {PositionPlace::FLOOR1_PASS1, "FLOOR1_PASS1"},
        {PositionPlace::FLOOR1_PASS2, "FLOOR1_PASS2"},
        {PositionPlace::FLOOR1_PASS3, "FLOOR1_PASS3"},
        {PositionPlace::FLOOR1_PASS4, "FLOOR1_PASS4"},
        {PositionPlace::BATH1, "BATH1"},
        {PositionPlace::BATH2, "BATH2"},
        {PositionPlace::BATH3, "BATH3"},
        {PositionPlace::SWITCH_ZONE, "SWITCH_ZONE"},
        {PositionPlace::HOLE_ROOM, "HOLE_ROOM"},
        {PositionPlace::CLASSROOM3, "CLASSROOM3"},
        {PositionPlace::NUN_ROOM1, "NUN_ROOM1"},
        {PositionPlace::NUNS_ROOMS_PASILLO, "NUNS_ROOMS_PASILLO"},
        {PositionPlace::RITUAL_ROOM, "RITUAL_ROOM"},
        {PositionPlace::START_ROOM_PASILLO, "START_ROOM_PASILLO"},
    };
};

}  // namespace compline
