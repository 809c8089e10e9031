/*
 * Holds the floor plan as two constant tables: rooms as rectangles on a shared x/z grid, and
 * openings as points on the edges of those rectangles. The tables are linked by coordinates and
 * floor index alone, as an opening names no room, so moving a room's edge means moving the
 * openings on it too. Each table is built on the first call of its accessor and then handed out by
 * const reference. The lookup by id walks the room table and returns a pointer into it.
 */
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolTables.h"

// The school's rooms and the openings between them; the furniture that stands in them is in
// Furniture.cpp.
namespace schoolgen {

// rooms

// the elevator's shaft runs through the scullery's ceiling and the classroom's floor above it
constexpr Rect kShaft{kElevatorX - 0.68f, kElevatorZ - 0.68f, kElevatorX + 0.68f, kElevatorZ + 0.68f};

// The rows are built once and stay unchanged until the program ends, so references and pointers
// into the vector remain valid between calls.
const std::vector<Room>& Rooms() {
    // A rectangle reads low x, low z, high x, high z, and neighbours repeat the same edge value:
    // start_room ends at x = 6, where start_room_pasillo begins. The last two lists are cut-outs
    // in the floor and in the ceiling. A passage between storeys needs the same rectangle in both
    // rooms: kShaft is in kitchen_small's ceiling list and classroom2's floor list, and {3, 23,
    // 4.2, 24.6} joins start_room to the loft above it.
    static const std::vector<Room> rooms = {
        // ground floor
        {"start_room",
         "START_ROOM",
         "LOOK_ROOM",
         false,
         0,
         {0, 16, 6, 26},
         3,
         true,
         true,
         {},
         {{3, 23, 4.2f, 24.6f}}},
        {"start_room_pasillo",
         "START_ROOM_PASILLO",
         "COMUN",
         false,
         0,
         {6, 12, 9, 26},
         3,
         false,
         true,
         {},
         {}},
        {"kitchen_big", "KITCHEN_BIG", "LOOK_ROOM", false, 0, {9, 12, 17, 20}, 3, true, true, {}, {}},
        {"kitchen_small",
         "KITCHEN_SMALL",
         "LOOK_ROOM",
         false,
         0,
         {9, 20, 17, 26},
         3,
         true,
         true,
         {},
         {kShaft}},
        {"stairs_zone_floor1",
         "STAIRS_ZONE_FLOOR1",
         "COMUN",
         false,
         0,
         {17, 12, 22, 22},
         3,
         false,
         false,
         {},
         {}},
        {"floor1_pass1", "FLOOR1_PASS1", "COMUN", false, 0, {6, 9, 22, 12}, 3, false, true, {}, {}},
        {"baths", "BATHS", "LOOK_ROOM", false, 0, {6, 3, 14, 9}, 3, false, true, {}, {}},
        {"bath1", "BATH1", "LOOK_ROOM", false, 0, {6, 0, 8.6f, 3}, 3, false, true, {}, {}},
        {"bath2", "BATH2", "LOOK_ROOM", false, 0, {8.6f, 0, 11.2f, 3}, 3, false, true, {}, {}},
        {"bath3", "BATH3", "LOOK_ROOM", false, 0, {11.2f, 0, 14, 3}, 3, false, true, {}, {}},
        {"switch_zone", "SWITCH_ZONE", "LOOK_ROOM", false, 0, {14, 3, 22, 9}, 3, true, true, {}, {}},
        {"floor1_pass3", "FLOOR1_PASS3", "COMUN", false, 0, {14, 0, 25, 3}, 3, false, true, {}, {}},
        {"floor1_pass2", "FLOOR1_PASS2", "COMUN", false, 0, {22, 3, 25, 22}, 3, false, true, {}, {}},
        {"floor1_pass4", "FLOOR1_PASS4", "COMUN", true, 0, {25, 0, 37, 3}, 3, false, true, {}, {}},
        {"gym", "GYM", "LOOK_ROOM", true, 0, {25, 3, 37, 22}, 3, true, true, {}, {}},
        {"main_entrance_room",
         "MAIN_ENTRANCE_ROOM",
         "COMUN",
         true,
         0,
         {37, 0, 45, 10},
         3.5f,
         true,
         true,
         {},
         {}},
        // upper floor
        {"stairs_zone_floor2",
         "STAIRS_ZONE_FLOOR2",
         "COMUN",
         false,
         1,
         {17, 12, 22, 22},
         3,
         false,
         true,
         {{20.4f, 12, 22, 20.4f}},
         {}},
        {"skeleton_zone", "SKELETON_ZONE", "COMUN", false, 1, {6, 12, 17, 16}, 3, true, true, {}, {}},
        {"classroom1", "CLASSROOM1", "LOOK_ROOM", false, 1, {6, 16, 11.5f, 26}, 3, true, true, {}, {}},
        {"classroom2", "CLASSROOM2", "LOOK_ROOM", false, 1, {11.5f, 16, 17, 26}, 3, true, true, {kShaft}, {}},
        {"classroom3", "CLASSROOM3", "LOOK_ROOM", false, 1, {6, 6, 12, 12}, 3, false, true, {}, {}},
        {"heads_room", "HEADS_ROOM", "LOOK_ROOM", false, 1, {12, 6, 17, 12}, 3, true, true, {}, {}},
        {"hole_room",
         "HOLE_ROOM",
         "LOOK_ROOM",
         false,
         1,
         {17, 6, 22, 12},
         3,
         false,
         true,
         {{18.5f, 7.5f, 20.5f, 9.5f}},
         {}},
        {"nuns_rooms_pasillo",
         "NUNS_ROOMS_PASILLO",
         "COMUN",
         false,
         1,
         {22, 6, 25, 22},
         3,
         false,
         true,
         {},
         {}},
        {"nun_room1", "NUN_ROOM1", "LOOK_ROOM", false, 1, {25, 14, 32, 22}, 3, true, true, {}, {}},
        {"ritual_room", "RITUAL_ROOM", "ACTION", false, 1, {25, 6, 32, 14}, 3, true, true, {}, {}},
        // no places: the loft over the start room's trap door
        {"start_room_loft", "", "", false, 1, {2, 22, 6, 26}, 1.1f, true, true, {{3, 23, 4.2f, 24.6f}}, {}},
    };
    return rooms;
}

// An opening belongs to whichever rooms of its floor have an edge through its point; with a room
// on one side only, as for the windows, it faces outside.
const std::vector<Opening>& Openings() {
    using K = OpeningKind;
    // After the kind come the floor, the x and z of the middle, and the width. One coordinate
    // equals a room edge and the width runs along the other: stairs2_pasillo sits on x = 22 and
    // spans z from 20.6 to 21.8. That keeps it inside the stair room, which ends at z = 22, and
    // past the stair cut-out, which ends at z = 20.4. Check both limits when changing a position
    // or a width.
    static const std::vector<Opening> openings = {
        // ground floor
        {"start_room_door", K::Door, 0, 6, 20, 1.1f, ""},
        {"pasillo_pass1", K::Arch, 0, 7.5f, 12, 2.6f, ""},
        {"kitchen_big_door", K::Door, 0, 13, 12, 1.4f, ""},
        {"kitchens_door", K::Door, 0, 11, 20, 1.2f, ""},
        {"kitchen_small_door", K::Door, 0, 9, 24, 1.1f, ""},
        {"stairs1_pass1", K::Arch, 0, 19, 12, 2.0f, ""},
        {"stairs1_pass2", K::Arch, 0, 22, 21.2f, 1.2f, ""},
        {"pass1_pass2", K::Arch, 0, 22, 10.5f, 2.6f, ""},
        {"baths_door", K::Door, 0, 10, 9, 1.2f, ""},
        {"bath1_door", K::Door, 0, 7.3f, 3, 0.9f, ""},
        {"bath2_door", K::Door, 0, 9.9f, 3, 0.9f, ""},
        {"bath3_door", K::Door, 0, 12.6f, 3, 0.9f, ""},
        {"switch_zone_door", K::Door, 0, 18, 3, 1.2f, ""},
        {"pass3_pass2", K::Arch, 0, 23.5f, 3, 2.6f, ""},
        {"EntranceShutter", K::Shutter, 0, 25, 1.5f, 2.6f, ""},
        {"gym_door", K::Door, 0, 31, 3, 2.0f, ""},
        {"pass4_entrance", K::Arch, 0, 37, 1.5f, 2.6f, ""},
        {"ExitDoor", K::Exit, 0, 45, 5, 1.8f, ""},
        {"crawl_gym", K::Crawl, 0, 25, 19, 0.9f, ""},
        {"window_start_room", K::Window, 0, 0, 21, 1.4f, ""},
        {"window_kitchen", K::Window, 0, 15, 26, 1.6f, ""},
        {"window_gym_1", K::Window, 0, 37, 12, 2.0f, ""},
        {"window_gym_2", K::Window, 0, 37, 18, 2.0f, ""},
        {"window_entrance", K::Window, 0, 41, 10, 2.0f, ""},
        // upper floor
        {"skeleton_stairs", K::Arch, 1, 17, 14, 2.4f, ""},
        {"classroom1_door", K::Door, 1, 8.5f, 16, 1.2f, ""},
        {"classroom2_door", K::Door, 1, 14.5f, 16, 1.2f, ""},
        {"classroom3_door", K::Door, 1, 9, 12, 1.2f, ""},
        {"CodeDoor", K::Door, 1, 14.5f, 12, 1.2f, "100"},
        {"hole_room_door", K::Door, 1, 18.6f, 12, 1.2f, "99"},
        {"stairs2_pasillo", K::Arch, 1, 22, 21.2f, 1.2f, ""},
        {"nun_room1_door", K::Door, 1, 25, 18, 1.2f, ""},
        {"RitualDoor", K::Door, 1, 25, 10, 1.2f, "99"},
        {"HiddenEntrance", K::Hidden, 1, 17, 7.2f, 1.1f, ""},
        {"crawl_loft", K::Crawl, 1, 6, 24, 0.9f, ""},
        {"window_classroom1", K::Window, 1, 6, 20, 1.6f, ""},
        {"window_classroom3", K::Window, 1, 6, 9, 1.6f, ""},
        {"window_nun_room", K::Window, 1, 32, 18, 1.4f, ""},
    };
    return openings;
}

// The result points into the shared table, so the caller must not delete it.
const Room* RoomById(const std::string& id) {
    // The match is exact and case-sensitive, against the lower-case id in the first column. Were
    // an id repeated, the earlier row would win.
    for (const Room& r : Rooms())
        if (r.id == id) return &r;
    // An unknown id, or an opening's id, gives null, so test the result before using it.
    return nullptr;
}

}  // namespace schoolgen
