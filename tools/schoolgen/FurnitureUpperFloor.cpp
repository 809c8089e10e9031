/*
 * Builds the lists of furniture records for the upper floor's rooms. Helpers in the unnamed
 * namespace return their vectors by value, and UpperFloorFurniture gathers them, in a fixed order,
 * into one nested list for the caller. They share no state, so repeated calls give equal results.
 * A piece is tied to its room by the room string and gets its look either from a size and a colour
 * or from a prefab name. Positions are written by hand in one plane common to the rooms, so a room
 * that moves needs its pieces moved here too.
 */
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The furniture of the upper floor; its lockers are with the others in FurnitureGroundFloor.cpp.
namespace schoolgen {
namespace {

// the upper hall, with the skeleton and the elevator's machinery
std::vector<Furniture> UpperHall() {
    // Designated initialisers must follow the order in which Furniture declares its fields, so yaw
    // stands between z and size. A field left out, such as yaw for the blood, takes the struct's
    // own default.
    return {
        {.id = "Skeleton",
         .name = "Skeleton",
         .room = "skeleton_zone",
         .x = 6.7f,
         .z = 14,
         .yaw = 90,
         .size = {0.6f, 1.75f, 0.35f},
         .color = {0.85f, 0.82f, 0.74f}},
        {.id = "BloodDecals",
         .name = "BloodDecals",
         .room = "skeleton_zone",
         .x = 12,
         .z = 13.3f,
         .size = {1.2f, 0.01f, 0.8f},
         .color = {0.35f, 0.02f, 0.02f}},
    };
}

// the classrooms: rows of desks, the boards on the front wall beside the door and the teacher's
// desk before them
std::vector<Furniture> Classrooms() {
    std::vector<Furniture> f;
    // Three rows of two give six desks a classroom. Row and column stand side by side in the id,
    // so row 2, column 1 of the first classroom is desk1_21. That is unambiguous while both stay
    // below ten; beyond that, row 1, column 11 and row 11, column 1 would both become desk1_111.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            // Shared by both classrooms, so their rows line up at 18.5, 20.5 and 22.5.
            const float z = 18.5f + 2.0f * static_cast<float>(row);
            f.push_back({.id = "desk1_" + std::to_string(row) + std::to_string(col),
                         .name = "Desk",
                         .room = "classroom1",
                         .x = 8 + 1.8f * static_cast<float>(col),
                         .z = z,
                         .yaw = 180,
                         .prefab = "school_desk"});
            // The second classroom's columns come out at x 13.5 and 15.3, against 8 and 9.8 in the
            // first.
            f.push_back({.id = "desk2_" + std::to_string(row) + std::to_string(col),
                         .name = "Desk",
                         .room = "classroom2",
                         .x = 13.5f + 1.8f * static_cast<float>(col),
                         .z = z,
                         .yaw = 180,
                         .prefab = "school_desk"});
        }
    }
    // The two boards share one z and stand 12.7 - 10.35 = 2.35 apart at a width of 2.2, which
    // leaves 0.15 between them; wider boards would run into each other.
    const std::vector<Furniture> fronts = {
        {.id = "Board",
         .name = "Board",
         .room = "classroom2",
         .x = 12.7f,
         .z = 16.15f,
         .size = {2.2f, 1.2f, 0.05f},
         .color = {0.1f, 0.22f, 0.15f}},
        {.id = "board1",
         .name = "Chalk board",
         .room = "classroom1",
         .x = 10.35f,
         .z = 16.15f,
         .size = {2.2f, 1.2f, 0.05f},
         .color = {0.1f, 0.22f, 0.15f}},
        {.id = "teacher_desk_1",
         .name = "Desk",
         .room = "classroom1",
         .x = 10.3f,
         .z = 17.1f,
         .size = {1.2f, 0.75f, 0.6f},
         .color = {0.38f, 0.26f, 0.16f}},
        {.id = "teacher_desk_2",
         .name = "Desk",
         .room = "classroom2",
         .x = 16.2f,
         .z = 17.1f,
         .size = {1.2f, 0.75f, 0.6f},
         .color = {0.38f, 0.26f, 0.16f}},
    };
    // The twelve desks come first in the list and these four pieces after them.
    f.insert(f.end(), fronts.begin(), fronts.end());
    return f;
}

// the lab (the third classroom): the bed and the dentist's drawers
std::vector<Furniture> Lab() {
    // The container string repeats the id in these four records, so a rename has to change both.
    // The third drawer's id has an underscore before its digit that the other two lack, so the ids
    // cannot be built by counting. The drawers stand 0.7 apart in z, more than either side of
    // their 0.6 by 0.5 base.
    return {
        {.id = "LAB_BED",
         .name = "LAB_BED",
         .room = "classroom3",
         .x = 7,
         .z = 8,
         .yaw = 90,
         .size = {2.0f, 0.7f, 0.9f},
         .color = {0.75f, 0.78f, 0.8f},
         .container = "LAB_BED"},
        {.id = "DENTAL_DRAWER1",
         .name = "DENTAL_DRAWER1",
         .room = "classroom3",
         .x = 11.65f,
         .z = 7,
         .yaw = 270,
         .size = {0.6f, 0.25f, 0.5f},
         .color = {0.8f, 0.82f, 0.84f},
         .container = "DENTAL_DRAWER1"},
        {.id = "DENTAL_DRAWER2",
         .name = "DENTAL_DRAWER2",
         .room = "classroom3",
         .x = 11.65f,
         .z = 7.7f,
         .yaw = 270,
         .size = {0.6f, 0.25f, 0.5f},
         .color = {0.8f, 0.82f, 0.84f},
         .container = "DENTAL_DRAWER2"},
        {.id = "DENTAL_DRAWER_3",
         .name = "DENTAL_DRAWER_3",
         .room = "classroom3",
         .x = 11.65f,
         .z = 8.4f,
         .yaw = 270,
         .size = {0.6f, 0.25f, 0.5f},
         .color = {0.8f, 0.82f, 0.84f},
         .container = "DENTAL_DRAWER_3"},
    };
}

// the head's room: the desk, and the bookcase that hides the passage
std::vector<Furniture> HeadsRoom() {
    // MagicLibraryBlocker and MagicLibrary are separate pieces, 2.2 and 1.0 high. One id begins
    // with the other, so a lookup has to compare the whole string.
    return {
        {.id = "heads_desk",
         .name = "Desk",
         .room = "heads_room",
         .x = 14.5f,
         .z = 9,
         .size = {1.8f, 0.78f, 0.9f},
         .color = {0.3f, 0.18f, 0.1f}},
        {.id = "MagicLibraryBlocker",
         .name = "MagicLibraryBlocker",
         .room = "heads_room",
         .x = 16.6f,
         .z = 7.2f,
         .yaw = 90,
         .size = {1.6f, 2.2f, 0.5f},
         .color = {0.3f, 0.18f, 0.1f}},
        {.id = "MagicLibrary",
         .name = "MagicLibrary",
         .room = "heads_room",
         .x = 16.3f,
         .z = 9.6f,
         .size = {0.5f, 1.0f, 0.5f},
         .color = {0.45f, 0.4f, 0.35f}},
    };
}

// the hole room
std::vector<Furniture> HoleRoom() {
    return {
        {.id = "bone_hole",
         .name = "Bone",
         .room = "hole_room",
         .x = 21,
         .z = 11,
         .yaw = 60,
         .size = {0.45f, 0.06f, 0.06f},
         .color = {0.85f, 0.82f, 0.74f}},
        {.id = "Mannequin",
         .name = "Mannequin",
         .room = "hole_room",
         .x = 21.2f,
         .z = 6.8f,
         .yaw = 300,
         .size = {0.5f, 1.7f, 0.35f},
         .color = {0.75f, 0.72f, 0.66f}},
    };
}

// the nuns' room: beds, radio, the strong box
std::vector<Furniture> NunsRoom() {
    // The beds at x 26 and 31 face each other with yaws of 90 and 270, and the radio and its table
    // stand halfway, at (26 + 31) / 2 = 28.5. Moving a bed breaks that symmetry unless the middle
    // pieces follow.
    return {
        {.id = "nun_bed_1",
         .name = "Bed",
         .room = "nun_room1",
         .x = 26,
         .z = 21,
         .yaw = 90,
         .prefab = "school_bed"},
        {.id = "nun_bed_2",
         .name = "Bed",
         .room = "nun_room1",
         .x = 31,
         .z = 21,
         .yaw = 270,
         .prefab = "school_bed"},
        {.id = "Radio",
         .name = "Radio",
         .room = "nun_room1",
         .x = 28.5f,
         .z = 21.6f,
         .size = {0.4f, 0.25f, 0.15f},
         .color = {0.25f, 0.2f, 0.15f}},
        {.id = "radio_table",
         .name = "Side table",
         .room = "nun_room1",
         .x = 28.5f,
         .z = 21.5f,
         .size = {0.6f, 0.6f, 0.5f},
         .color = {0.3f, 0.2f, 0.12f}},
        {.id = "StrongBox",
         .name = "StrongBox",
         .room = "nun_room1",
         .x = 31.5f,
         .z = 15.2f,
         .yaw = 270,
         .size = {0.7f, 0.8f, 0.6f},
         .color = {0.22f, 0.24f, 0.26f}},
    };
}

// the ritual room
std::vector<Furniture> RitualRoom() {
    return {
        {.id = "altar",
         .name = "Altar",
         .room = "ritual_room",
         .x = 31.2f,
         .z = 10,
         .size = {0.8f, 0.9f, 2.0f},
         .color = {0.25f, 0.05f, 0.05f}},
    };
}

}  // namespace

std::vector<std::vector<Furniture>> UpperFloorFurniture() {
    // One inner list per helper, not per room: Classrooms covers two rooms, so a piece's room has
    // to be read from its own record.
    return {UpperHall(), Classrooms(), Lab(), HeadsRoom(), HoleRoom(), NunsRoom(), RitualRoom()};
}

}  // namespace schoolgen
