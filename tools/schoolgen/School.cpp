// schoolgen: writes content/scenes/school.json, the school_* prefabs, content/school/map.png and
// the Nun (content/prefabs/nun.json, content/clips/nun_*.json) from the tables below and in Nun.cpp.
//
//   schoolgen --content DIR [--check]
//
// With --check nothing is written; the exit status is 1 when a committed file differs.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/schoolgen/Nun.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"
#include "tools/schoolgen/TopView.h"

namespace schoolgen {

// rooms

// the elevator's shaft runs through the scullery's ceiling and the classroom's floor above it
constexpr Rect kShaft{kElevatorX - 0.68f, kElevatorZ - 0.68f, kElevatorX + 0.68f, kElevatorZ + 0.68f};

const std::vector<Room>& Rooms() {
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

const std::vector<Opening>& Openings() {
    using K = OpeningKind;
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

// Stairs: one ramp on the east side of the stairwell, from the ground floor at its south end up to
// the upper floor at its north end.
constexpr Rect kRamp{20.4f, 12.4f, 22, 20.4f};

// Where the child stands each morning: the north end of the start room, looking south (yaw 185)
// along eight metres of empty floor.

// items

// The dealt items in the order the manager deals them, with the touchable id they are used by.
struct Item {
    const char* name;
    int touchId;
    int size;  // 0 small, 1 middling, 2 long or bulky
};
const std::vector<Item>& Items() {
    static const std::vector<Item> items = {
        {"CABLE", 10, 0},   {"LOCKER_CODE", 45, 0}, {"GOAT_HEAD", 71, 1}, {"MANTA", 72, 2},
        {"CROWBAR", 31, 2}, {"SCISSORS", 20, 0},    {"BIBLE", 600, 1},    {"DOLL", 500, 1},
        {"CRANK", 61, 0},   {"OIL_BOTTLE", 510, 0},
    };
    return items;
}

// How big a thing a container holds, and what keeps it shut at the start.
struct ContainerRule {
    int maxSize;
    bool gated;       // behind the entrance shutter
    bool codeLocked;  // opens with the locker code sheet
};
ContainerRule RuleOf(const std::string& container) {
    if (container.starts_with("DENTAL")) return {0, false, false};
    if (container.starts_with("KITCHEN_DRAWER")) return {1, false, false};
    if (container == "LOCKER_5" || container == "LOCKER_6" || container == "LOCKER_7")
        return {2, true, false};
    if (container == "POTRO") return {2, true, false};
    if (container == "LOCKER_10") return {2, false, true};
    return {2, false, false};  // the other lockers, the fridge, the shelf, the toilets' tanks, the lab bed
}

// Whether a container gets a slot for an item. An item that is needed to open the school never
// lies behind the shutter, and the code sheet never lies in the locker it opens.
bool Fits(const std::string& container, const Item& item) {
    const ContainerRule rule = RuleOf(container);
    if (item.size > rule.maxSize) return false;
    const std::string name = item.name;
    if (rule.gated && (name == "CABLE" || name == "CROWBAR")) return false;
    if (rule.codeLocked && name == "LOCKER_CODE") return false;
    return true;
}

// furniture

std::vector<Furniture> FurnitureTable() {
    std::vector<Furniture> f;
    auto box = [&](std::string id, std::string name, std::string room, float x, float z, float yaw, float sx,
                   float sy, float sz, float r, float g, float b, std::string container = "") {
        f.push_back({std::move(id), std::move(name), std::move(room), x, z, yaw, "", sx, sy, sz, r, g, b,
                     std::move(container), ""});
    };
    auto prefab = [&](std::string id, std::string name, std::string room, float x, float z, float yaw,
                      std::string which, std::string container = "") {
        f.push_back({std::move(id), std::move(name), std::move(room), x, z, yaw, std::move(which), 0, 0, 0, 0,
                     0, 0, std::move(container), ""});
    };
    // start room: beds along the west wall, the floor ahead of the spawn left free
    prefab("start_bed_1", "Bed", "start_room", 0.75f, 18.5f, 0, "school_bed");
    prefab("start_bed_2", "Bed", "start_room", 5.25f, 24.8f, 180, "school_bed");
    prefab("start_bed_3", "Bed", "start_room", 5.25f, 17.4f, 0,
           "school_bed");  // by the door: one to dive under
    box("start_wardrobe", "Wardrobe", "start_room", 0.45f, 24.5f, 0, 0.7f, 2.0f, 1.4f, 0.28f, 0.2f, 0.14f);
    // kitchens
    // the counter stops either side of the door to the scullery
    box("kitchen_counter", "Kitchen counter", "kitchen_big", 13.6f, 19.45f, 0, 3.8f, 0.9f, 0.7f, 0.5f, 0.5f,
        0.48f);
    box("kitchen_counter_2", "Kitchen counter", "kitchen_big", 9.75f, 19.45f, 0, 1.3f, 0.9f, 0.7f, 0.5f, 0.5f,
        0.48f);
    box("KITCHEN_DRAWER_1", "KITCHEN_DRAWER_1", "kitchen_big", 10.5f, 18.85f, 0, 0.8f, 0.25f, 0.5f, 0.42f,
        0.3f, 0.2f, "KITCHEN_DRAWER_1");
    box("KITCHEN_DRAWER_2", "KITCHEN_DRAWER_2", "kitchen_big", 12.5f, 18.85f, 0, 0.8f, 0.25f, 0.5f, 0.42f,
        0.3f, 0.2f, "KITCHEN_DRAWER_2");
    box("KITCHEN_DRAWER_3", "KITCHEN_DRAWER_3", "kitchen_big", 14.5f, 18.85f, 0, 0.8f, 0.25f, 0.5f, 0.42f,
        0.3f, 0.2f, "KITCHEN_DRAWER_3");
    box("FRIDGE", "FRIDGE", "kitchen_big", 16.45f, 15, 270, 0.8f, 1.9f, 0.8f, 0.78f, 0.8f, 0.8f, "FRIDGE");
    box("KITCHEN_SELF_1", "KITCHEN_SELF_1", "kitchen_big", 9.35f, 15.5f, 90, 2.0f, 1.8f, 0.5f, 0.35f, 0.25f,
        0.16f, "KITCHEN_SELF_1");
    box("kitchen_table", "Kitchen table", "kitchen_big", 13, 15.8f, 0, 2.4f, 0.8f, 1.2f, 0.4f, 0.28f, 0.18f);
    box("stove", "Oven", "kitchen_small", 15.5f, 25.55f, 0, 1.2f, 0.9f, 0.7f, 0.2f, 0.2f, 0.22f);
    box("sink", "Sink", "kitchen_small", 9.35f, 21.2f, 90, 1.0f, 0.9f, 0.6f, 0.6f, 0.62f, 0.64f);
    // lockers: ground floor corridor, gym changing wall, upper hall
    const float passLockers[] = {13.5f, 14.3f, 15.1f, 15.9f};
    for (int i = 0; i < 4; ++i) {
        const std::string n = "LOCKER_" + std::to_string(i + 1);
        prefab(n, n, "floor1_pass2", 24.6f, passLockers[i], 270, "school_locker", n);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = "LOCKER_" + std::to_string(i + 5);
        prefab(n, n, "gym", 26.2f + 0.8f * static_cast<float>(i), 3.4f, 0, "school_locker", n);
    }
    for (int i = 0; i < 3; ++i) {
        const std::string n = "LOCKER_" + std::to_string(i + 8);
        prefab(n, n, "skeleton_zone", 10.6f + 0.8f * static_cast<float>(i), 15.6f, 180, "school_locker", n);
    }
    // baths: two toilets in each toilet room
    for (int i = 0; i < 6; ++i) {
        static const char* names[] = {"TOILET_1", "TOILET_2", "TOILER_3", "TOILET_4", "TOILET_5", "TOILER_6"};
        static const char* rooms[] = {"bath1", "bath2", "bath3"};
        const float x0[] = {6, 8.6f, 11.2f};
        const int room = i / 2;
        const float x = x0[room] + (i % 2 == 0 ? 0.65f : 1.95f);
        prefab(names[i], names[i], rooms[room], x, 0.45f, 0, "school_toilet", names[i]);  // facing the door
    }
    box("bath_sinks", "Washbasins", "baths", 6.35f, 6, 90, 3.0f, 0.85f, 0.5f, 0.7f, 0.72f, 0.72f);
    // switch zone
    box("Generator", "Generator", "switch_zone", 20.8f, 6, 0, 1.4f, 1.3f, 1.0f, 0.3f, 0.34f, 0.28f);
    box("GeneratorLever", "GeneratorLever", "switch_zone", 20.05f, 6, 0, 0.1f, 0.4f, 0.1f, 0.6f, 0.1f, 0.08f);
    box("switch_shelf", "Tool shelf", "switch_zone", 15.5f, 8.7f, 0, 2.4f, 1.8f, 0.45f, 0.3f, 0.3f, 0.32f);
    box("Hammer", "Hammer", "switch_zone", 15.2f, 8.6f, 0, 0.3f, 0.04f, 0.08f, 0.5f, 0.35f, 0.2f);
    // gym
    box("POTRO", "POTRO", "gym", 31, 12, 90, 1.6f, 1.1f, 0.5f, 0.45f, 0.22f, 0.12f, "POTRO");
    box("gym_mats", "Mats", "gym", 28, 17, 0, 2.0f, 0.15f, 1.2f, 0.2f, 0.3f, 0.45f);
    box("gym_bench_1", "Bench", "gym", 29, 21.55f, 0, 3.0f, 0.45f, 0.4f, 0.36f, 0.25f, 0.15f);
    box("gym_bench_2", "Bench", "gym", 33, 21.55f, 0, 3.0f, 0.45f, 0.4f, 0.36f, 0.25f, 0.15f);
    box("gym_bench_3", "Bench", "gym", 36.55f, 15, 90, 3.0f, 0.45f, 0.4f, 0.36f, 0.25f, 0.15f);
    // main entrance
    box("entrance_bench", "Bench", "main_entrance_room", 40, 9.5f, 0, 2.0f, 0.45f, 0.45f, 0.3f, 0.2f, 0.12f);
    box("Cartel", "Cartel", "main_entrance_room", 43, 9.85f, 0, 1.6f, 1.0f, 0.05f, 0.7f, 0.66f, 0.55f);
    // upper floor: the hall with the skeleton and the elevator's machinery
    box("Skeleton", "Skeleton", "skeleton_zone", 6.7f, 14, 90, 0.6f, 1.75f, 0.35f, 0.85f, 0.82f, 0.74f);
    box("BloodDecals", "BloodDecals", "skeleton_zone", 12, 13.3f, 0, 1.2f, 0.01f, 0.8f, 0.35f, 0.02f, 0.02f);
    // classrooms
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 2; ++col) {
            const float z = 18.5f + 2.0f * static_cast<float>(row);
            prefab("desk1_" + std::to_string(row) + std::to_string(col), "Desk", "classroom1",
                   8 + 1.8f * static_cast<float>(col), z, 180, "school_desk");
            prefab("desk2_" + std::to_string(row) + std::to_string(col), "Desk", "classroom2",
                   13.5f + 1.8f * static_cast<float>(col), z, 180, "school_desk");
        }
    }
    // the boards hang on the front wall beside the door, the teacher's desk before them
    box("Board", "Board", "classroom2", 12.7f, 16.15f, 0, 2.2f, 1.2f, 0.05f, 0.1f, 0.22f, 0.15f);
    box("board1", "Chalk board", "classroom1", 10.35f, 16.15f, 0, 2.2f, 1.2f, 0.05f, 0.1f, 0.22f, 0.15f);
    box("teacher_desk_1", "Desk", "classroom1", 10.3f, 17.1f, 0, 1.2f, 0.75f, 0.6f, 0.38f, 0.26f, 0.16f);
    box("teacher_desk_2", "Desk", "classroom2", 16.2f, 17.1f, 0, 1.2f, 0.75f, 0.6f, 0.38f, 0.26f, 0.16f);
    box("LAB_BED", "LAB_BED", "classroom3", 7, 8, 90, 2.0f, 0.7f, 0.9f, 0.75f, 0.78f, 0.8f, "LAB_BED");
    box("DENTAL_DRAWER1", "DENTAL_DRAWER1", "classroom3", 11.65f, 7, 270, 0.6f, 0.25f, 0.5f, 0.8f, 0.82f,
        0.84f, "DENTAL_DRAWER1");
    box("DENTAL_DRAWER2", "DENTAL_DRAWER2", "classroom3", 11.65f, 7.7f, 270, 0.6f, 0.25f, 0.5f, 0.8f, 0.82f,
        0.84f, "DENTAL_DRAWER2");
    box("DENTAL_DRAWER_3", "DENTAL_DRAWER_3", "classroom3", 11.65f, 8.4f, 270, 0.6f, 0.25f, 0.5f, 0.8f, 0.82f,
        0.84f, "DENTAL_DRAWER_3");
    // heads room: desk and the safe
    box("heads_desk", "Desk", "heads_room", 14.5f, 9, 0, 1.8f, 0.78f, 0.9f, 0.3f, 0.18f, 0.1f);
    box("MagicLibraryBlocker", "MagicLibraryBlocker", "heads_room", 16.6f, 7.2f, 90, 1.6f, 2.2f, 0.5f, 0.3f,
        0.18f, 0.1f);
    box("MagicLibrary", "MagicLibrary", "heads_room", 16.3f, 9.6f, 0, 0.5f, 1.0f, 0.5f, 0.45f, 0.4f, 0.35f);
    // hole room
    box("bone_hole", "Bone", "hole_room", 21, 11, 60, 0.45f, 0.06f, 0.06f, 0.85f, 0.82f, 0.74f);
    box("Mannequin", "Mannequin", "hole_room", 21.2f, 6.8f, 300, 0.5f, 1.7f, 0.35f, 0.75f, 0.72f, 0.66f);
    // nuns' room: beds, radio, the pedestal in front of the bookcase that hides the passage
    prefab("nun_bed_1", "Bed", "nun_room1", 26, 21, 90, "school_bed");
    prefab("nun_bed_2", "Bed", "nun_room1", 31, 21, 270, "school_bed");
    box("Radio", "Radio", "nun_room1", 28.5f, 21.6f, 0, 0.4f, 0.25f, 0.15f, 0.25f, 0.2f, 0.15f);
    box("radio_table", "Side table", "nun_room1", 28.5f, 21.5f, 0, 0.6f, 0.6f, 0.5f, 0.3f, 0.2f, 0.12f);
    box("StrongBox", "StrongBox", "nun_room1", 31.5f, 15.2f, 270, 0.7f, 0.8f, 0.6f, 0.22f, 0.24f, 0.26f);
    // ritual room
    box("altar", "Altar", "ritual_room", 31.2f, 10, 0, 0.8f, 0.9f, 2.0f, 0.25f, 0.05f, 0.05f);
    return f;
}

const Room* RoomById(const std::string& id) {
    for (const Room& r : Rooms())
        if (r.id == id) return &r;
    return nullptr;
}

namespace {

struct Palette {
    float wall[3], floor[3], ceiling[3];
    Surface wallSurface, floorSurface;  // the ceiling is always tiled
};
Palette PaletteOf(const Room& room) {
    if (room.id.starts_with("bath"))
        return {{0.55f, 0.62f, 0.6f}, {0.42f, 0.44f, 0.44f}, {0.6f, 0.6f, 0.58f}, kTiles, kTiles};
    if (room.id.starts_with("kitchen"))
        return {{0.6f, 0.58f, 0.5f}, {0.4f, 0.34f, 0.28f}, {0.6f, 0.6f, 0.58f}, kTiles, kLinoleum};
    if (room.id == "gym")
        return {{0.55f, 0.5f, 0.42f}, {0.55f, 0.38f, 0.22f}, {0.5f, 0.5f, 0.5f}, kPlaster, kGymBoards};
    if (room.id == "ritual_room")
        return {{0.48f, 0.24f, 0.19f}, {0.24f, 0.17f, 0.14f}, {0.34f, 0.3f, 0.28f}, kPlaster, kBoards};
    if (room.id.starts_with("nun"))
        return {{0.42f, 0.38f, 0.45f}, {0.34f, 0.26f, 0.2f}, {0.55f, 0.55f, 0.53f}, kPlaster, kBoards};
    if (room.type == "COMUN" || room.place.empty())
        return {{0.45f, 0.52f, 0.48f}, {0.4f, 0.38f, 0.34f}, {0.58f, 0.58f, 0.56f}, kPlaster, kLinoleum};
    return {{0.56f, 0.53f, 0.46f}, {0.42f, 0.32f, 0.24f}, {0.62f, 0.62f, 0.6f}, kPlaster, kBoards};
}

float FloorY(int floor) {
    return floor == 0 ? 0.0f : kFloor2;
}

// A horizontal slab over `rect` from y0 to y1, with holes cut out as up to four pieces per hole.
void Slab(Scene& scene, const std::string& id, const std::string& name, Rect rect,
          const std::vector<Rect>& holes, float y0, float y1, const float* color, const Surface surface,
          bool walkable, int layer, float maxPiece = 0) {
    std::vector<Rect> pieces{rect};
    for (const Rect& h : holes) {
        std::vector<Rect> next;
        for (const Rect& p : pieces) {
            if (h.x1 <= p.x0 || h.x0 >= p.x1 || h.z1 <= p.z0 || h.z0 >= p.z1) {
                next.push_back(p);
                continue;
            }
            const float hx0 = std::max(h.x0, p.x0), hx1 = std::min(h.x1, p.x1);
            if (h.z0 > p.z0) next.push_back({p.x0, p.z0, p.x1, h.z0});
            if (h.z1 < p.z1) next.push_back({p.x0, h.z1, p.x1, p.z1});
            const float bz0 = std::max(h.z0, p.z0), bz1 = std::min(h.z1, p.z1);
            if (hx0 > p.x0) next.push_back({p.x0, bz0, hx0, bz1});
            if (hx1 < p.x1) next.push_back({hx1, bz0, p.x1, bz1});
        }
        pieces = std::move(next);
    }
    // A long piece is cut in parts no longer than maxPiece, so that each part is lit by the lamps
    // near it rather than by the brightest ones anywhere along it (the renderer picks a few lamps
    // per object). The first part keeps the piece's id.
    auto parts = [maxPiece](const Rect& p) {
        std::vector<Rect> out{p};
        if (maxPiece <= 0) return out;
        const bool alongX = p.x1 - p.x0 >= p.z1 - p.z0;
        const float len = alongX ? p.x1 - p.x0 : p.z1 - p.z0;
        const int count = static_cast<int>(std::ceil(len / maxPiece - 0.01f));
        if (count <= 1) return out;
        out.clear();
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(count);
            const float b = static_cast<float>(i + 1) / static_cast<float>(count);
            out.push_back(alongX ? Rect{p.x0 + (p.x1 - p.x0) * a, p.z0, p.x0 + (p.x1 - p.x0) * b, p.z1}
                                 : Rect{p.x0, p.z0 + (p.z1 - p.z0) * a, p.x1, p.z0 + (p.z1 - p.z0) * b});
        }
        return out;
    };
    int n = 0;
    for (const Rect& piece : pieces) {
        const std::string pieceId = pieces.size() == 1 ? id : id + "_" + std::to_string(n++);
        int k = 0;
        for (const Rect& p : parts(piece)) {
            const std::string partId = k == 0 ? pieceId : pieceId + "_part_" + std::to_string(k);
            ++k;
            ordered_json& o = scene.Solid({.id = partId,
                                           .name = name,
                                           .at = {(p.x0 + p.x1) / 2, (y0 + y1) / 2, (p.z0 + p.z1) / 2},
                                           .size = {p.x1 - p.x0, y1 - y0, p.z1 - p.z0},
                                           .color = {color[0], color[1], color[2]},
                                           .nav = walkable});
            ApplySurface(o, surface);
            if (walkable) o["tag"] = "Floor";
            if (layer != 0) o["layer"] = layer;
        }
    }
}

bool OnEdge(const Opening& o, int floor, bool alongX, float line, float a0, float a1) {
    if (o.floor != floor) return false;
    const float across = alongX ? o.z : o.x;
    const float along = alongX ? o.x : o.z;
    return std::fabs(across - line) < 0.01f && along > a0 && along < a1;
}

// Opening heights: bottom and top of the gap in a wall.
void GapOf(const Opening& o, float& bottom, float& top) {
    switch (o.kind) {
        case OpeningKind::Window:
            bottom = 1.0f;
            top = 2.2f;
            break;
        case OpeningKind::Crawl:
            bottom = 0;
            top = 0.8f;
            break;
        case OpeningKind::Hidden:
            bottom = 0;
            top = 2.0f;
            break;
        case OpeningKind::Arch:
            bottom = 0;
            top = 2.6f;
            break;
        default:
            bottom = 0;
            top = kDoorHeight;
            break;
    }
}

// One wall of a room: the half of the wall inside the room, with its gaps.
void Wall(Scene& scene, const Room& room, bool alongX, float line, float inward, float a0, float a1) {
    const Palette pal = PaletteOf(room);
    const float y0 = FloorY(room.floor);
    const float h = room.height;
    std::vector<const Opening*> gaps;
    for (const Opening& o : Openings()) {
        if (OnEdge(o, room.floor, alongX, line, a0, a1)) gaps.push_back(&o);
    }
    std::sort(gaps.begin(), gaps.end(), [&](const Opening* a, const Opening* b) {
        return (alongX ? a->x : a->z) < (alongX ? b->x : b->z);
    });
    const float across = line + inward * kWallHalf / 2;
    // nav: whether the piece shapes the navigation graph. The wall over a crawl gap does not, so that
    // the graph (made for a standing Nun) runs through the gap and she crawls where it leads her.
    auto piece = [&](float s0, float s1, float b, float t, bool nav = true) {
        if (s1 - s0 < 0.01f || t - b < 0.01f) return;
        const float mid = (s0 + s1) / 2, len = s1 - s0;
        const std::string id = scene.Unique("wall_" + room.id);
        ordered_json& wall = alongX ? scene.Solid({.id = id,
                                                   .name = "Wall",
                                                   .at = {mid, y0 + (b + t) / 2, across},
                                                   .size = {len, t - b, kWallHalf},
                                                   .color = {pal.wall[0], pal.wall[1], pal.wall[2]},
                                                   .nav = nav})
                                    : scene.Solid({.id = id,
                                                   .name = "Wall",
                                                   .at = {across, y0 + (b + t) / 2, mid},
                                                   .size = {kWallHalf, t - b, len},
                                                   .color = {pal.wall[0], pal.wall[1], pal.wall[2]},
                                                   .nav = nav});
        ApplySurface(wall, pal.wallSurface);
    };
    float cursor = a0;
    for (const Opening* g : gaps) {
        const float c = alongX ? g->x : g->z;
        const float s0 = c - g->width / 2, s1 = c + g->width / 2;
        float bottom = 0, top = 0;
        GapOf(*g, bottom, top);
        piece(cursor, s0, 0, h);
        piece(s0, s1, 0, bottom);
        piece(s0, s1, top, h, g->kind != OpeningKind::Crawl);
        cursor = s1;
    }
    piece(cursor, a1, 0, h);
}

void Room3d(Scene& scene, const Room& room) {
    const Palette pal = PaletteOf(room);
    const Rect r = room.rect;
    const float y = FloorY(room.floor);
    // the upper floors lie just over the lamps of the rooms below, so they are cut in parts
    Slab(scene, "floor_" + room.id, "Floor", r, room.floorHoles, y - (room.floor == 0 ? 0.2f : 0.1f), y,
         pal.floor, pal.floorSurface, true, 0, room.floor == 1 ? 5.0f : 0.0f);
    if (room.ceiling)
        Slab(scene, "ceiling_" + room.id, "Ceiling", r, room.ceilingHoles, y + room.height,
             y + room.height + 0.1f, pal.ceiling, kCeilingTiles, false, 10);
    Wall(scene, room, true, r.z0, +1, r.x0, r.x1);
    Wall(scene, room, true, r.z1, -1, r.x0, r.x1);
    Wall(scene, room, false, r.x0, +1, r.z0, r.z1);
    Wall(scene, room, false, r.x1, -1, r.z0, r.z1);
}

// The room on each side of an opening, for the Nun's standing points.
bool AlongX(const Opening& o) {
    for (const Room& r : Rooms()) {
        if (r.floor != o.floor) continue;
        if ((std::fabs(o.z - r.rect.z0) < 0.01f || std::fabs(o.z - r.rect.z1) < 0.01f) && o.x > r.rect.x0 &&
            o.x < r.rect.x1)
            return true;
    }
    return false;
}

// Rooms whose lamps are not the plain warm or cold tube: the kitchens' and baths' pale
// fluorescents, the heads' yellow bulb, the nuns' dim rose and the ritual room's red. The
// intensity is 0 where the prefab's own stays.
struct LampTint {
    float r, g, b;
    double intensity;
};
std::optional<LampTint> LampTintOf(const Room& room) {
    if (room.id.starts_with("kitchen")) return LampTint{0.82f, 0.92f, 0.78f, 2.4};
    if (room.id.starts_with("bath")) return LampTint{0.62f, 0.88f, 0.84f, 0};
    if (room.id == "heads_room") return LampTint{1.0f, 0.82f, 0.48f, 2.4};
    if (room.id == "nun_room1") return LampTint{0.95f, 0.62f, 0.66f, 2.3};
    if (room.id == "ritual_room") return LampTint{1.0f, 0.52f, 0.38f, 3.0};
    if (room.id == "gym") return LampTint{0.92f, 0.86f, 0.7f, 0};
    if (room.id == "main_entrance_room") return LampTint{1.0f, 0.8f, 0.56f, 3.8};
    return std::nullopt;
}

// The few tubes that are failing: over the baths and the hole, and one in each of three corridors.
bool Failing(const Room& room, const int index, const int count) {
    if (room.id == "baths" || room.id == "hole_room") return true;
    if (room.id == "start_room_pasillo" || room.id == "nuns_rooms_pasillo") return index == count - 1;
    if (room.id == "floor1_pass2") return index == 1;
    return false;
}

void Lamp(Scene& scene, const Room& room) {
    const Rect r = room.rect;
    const float y = FloorY(room.floor) + room.height - 0.08f;
    const float w = r.x1 - r.x0, d = r.z1 - r.z0;
    const int count = std::max(1, static_cast<int>(std::round(std::max(w, d) / 7.0f)));
    const int rows = std::min(w, d) > 8 ? 2 : 1;  // the gym gets two rows
    for (int i = 0; i < count * rows; ++i) {
        const float t = (static_cast<float>(i % count) + 0.5f) / static_cast<float>(count);
        const float u = (static_cast<float>(i / count) + 0.5f) / static_cast<float>(rows);
        const float x = w >= d ? r.x0 + w * t : r.x0 + w * u;
        const float z = w >= d ? r.z0 + d * u : r.z0 + d * t;
        ordered_json& lamp = scene.Add({.id = scene.Unique("lamp_" + room.id),
                                        .name = room.warmLight ? "Lamp warm" : "Lamp cold",
                                        .at = {x, 0, z}});
        lamp.erase("components");
        lamp["prefab"] = room.warmLight                   ? "school_lamp_warm"
                         : Failing(room, i, count * rows) ? "school_lamp_failing"
                                                          : "school_lamp_cold";
        lamp["transform"]["position"] = Vec(x, y, z);
        if (room.id == "start_room_loft") {
            lamp["overrides"] = {
                {"light", {{"components", {{"Light", {{"intensity", 0.6}, {"range", 3}}}}}}}};
        } else if (const std::optional<LampTint> tint = LampTintOf(room)) {
            ordered_json light = {{"color", Vec(tint->r, tint->g, tint->b)}};
            if (tint->intensity > 0) light["intensity"] = tint->intensity;
            lamp["overrides"] = {{"light", {{"components", {{"Light", light}}}}}};
        }
    }
}

void Place(Scene& scene, const Room& room) {
    const Rect r = room.rect;
    const float y = FloorY(room.floor);
    const float cx = (r.x0 + r.x1) / 2, cz = (r.z0 + r.z1) / 2;
    ordered_json fields;
    fields["place"] = room.place;
    fields["type"] = room.type;
    fields["isCenter"] = true;
    if (room.gated) fields["needSchoolOpened"] = true;
    float mx = cx, mz = cz;
    if (room.id == "stairs_zone_floor2" || room.id == "stairs_zone_floor1") mx = 18.8f, mz = 17;
    if (room.id == "hole_room") mx = 20.5f, mz = 11;
    if (room.id == "gym") mx = 29, mz = 8;
    if (room.id == "kitchen_big") mx = 13, mz = 14;
    if (room.id == "heads_room") mx = 13.2f, mz = 7.8f;
    ordered_json& centre = scene.Add({.id = "place_" + room.id, .name = room.place, .at = {mx, y, mz}});
    centre["components"].push_back(Component("PositionBehaviour", fields));
    // two more markers towards the corners, where the Nun looks around
    const float ix = std::min(1.2f, (r.x1 - r.x0) / 4), iz = std::min(1.2f, (r.z1 - r.z0) / 4);
    const float corners[2][2] = {{r.x0 + ix + 0.3f, r.z0 + iz + 0.3f}, {r.x1 - ix - 0.3f, r.z1 - iz - 0.3f}};
    for (int i = 0; i < 2; ++i) {
        float px = corners[i][0], pz = corners[i][1];
        if (room.id.starts_with("stairs_zone")) px = 18.6f;
        ordered_json& m = scene.Add(
            {.id = "place_" + room.id + "_" + std::to_string(i + 1), .name = room.place, .at = {px, y, pz}});
        m["components"].push_back(Component("PositionBehaviour", {{"place", room.place}}));
    }
    // the viewpoint: from a corner near the entrance, over the room
    // the viewpoint: just inside the room's first door, looking in towards the far side
    float vx = r.x0 + 0.6f, vz = r.z0 + 0.6f;
    for (const Opening& o : Openings()) {
        if (o.floor != room.floor || o.kind == OpeningKind::Window || o.kind == OpeningKind::Crawl) continue;
        const bool onX = std::fabs(o.z - r.z0) < 0.01f || std::fabs(o.z - r.z1) < 0.01f;
        const bool onZ = std::fabs(o.x - r.x0) < 0.01f || std::fabs(o.x - r.x1) < 0.01f;
        if (onX && o.x > r.x0 && o.x < r.x1) {
            vx = o.x, vz = std::fabs(o.z - r.z0) < 0.01f ? r.z0 + 0.5f : r.z1 - 0.5f;
            break;
        }
        if (onZ && o.z > r.z0 && o.z < r.z1) {
            vz = o.z, vx = std::fabs(o.x - r.x0) < 0.01f ? r.x0 + 0.5f : r.x1 - 0.5f;
            break;
        }
    }
    const float fx = cx + (cx - vx) * 0.6f, fz = cz + (cz - vz) * 0.6f;
    float yaw = std::atan2(fx - vx, fz - vz) * 180.0f / 3.14159265f;
    if (room.id == "start_room") vx = kSpawnX, vz = kSpawnZ, yaw = kSpawnYaw;
    if (room.id == "stairs_zone_floor1") vx = 17.6f, vz = 12.6f, yaw = 30;
    if (room.id == "stairs_zone_floor2") vx = 17.6f, vz = 21.4f, yaw = 160;
    std::string lower = room.place;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ordered_json& vp = scene.Add({.id = "viewpoint_" + room.id, .name = lower, .at = {vx, y + 1.5f, vz}});
    vp["transform"]["rotation"] = Vec(12, yaw, 0);
    vp["components"].push_back(Component("Viewpoint", {{"viewpointName", lower}}));
}

void OpeningObjects(Scene& scene, const Opening& o) {
    const float y = FloorY(o.floor);
    const bool alongX = AlongX(o);
    const float yaw = alongX ? 0.0f : 270.0f;  // local +X along the wall
    switch (o.kind) {
        case OpeningKind::Door: {
            // the hinge stands at one side of the gap; the leaf hangs from it, closed
            const float hx = alongX ? o.x - o.width / 2 : o.x;
            const float hz = alongX ? o.z : o.z - o.width / 2;
            ordered_json& hinge = scene.Add({.id = o.id, .name = o.id, .at = {hx, y, hz}, .yaw = yaw});
            hinge["tag"] = "Touchable";
            if (!o.doorId.empty()) hinge["name"] = o.id + " (id " + o.doorId + ")";
            ordered_json& leaf = scene.Add({.id = o.id + "_leaf",
                                            .name = "Leaf",
                                            .at = {o.width / 2, kDoorHeight / 2, 0},
                                            .parent = o.id});
            const ordered_json size = Vec(o.width - 0.04f, kDoorHeight - 0.03f, 0.05f);
            const ordered_json color =
                o.id == "CodeDoor" ? Vec(0.35f, 0.36f, 0.38f) : Vec(0.36f, 0.24f, 0.15f);
            const ordered_json leafMesh = Component("MeshRenderer", {{"size", size}, {"color", color}});
            leaf["components"].push_back(Textured(leafMesh, o.id == "CodeDoor" ? kMetal : kWood));
            leaf["components"].push_back(Component("BoxCollider", {{"size", size}}));
            // the Nun's standing points, one on each side, each facing the door
            for (int side = 0; side < 2; ++side) {
                const float s = side == 0 ? -0.8f : 0.8f;
                const float px = alongX ? o.x : o.x + s, pz = alongX ? o.z + s : o.z;
                const float face = alongX ? (side == 0 ? 0.0f : 180.0f) : (side == 0 ? 90.0f : 270.0f);
                scene.Add({.id = o.id + "_nun_" + (side == 0 ? "a" : "b"),
                           .name = "OpenPosition",
                           .at = {px, y, pz},
                           .yaw = face});
            }
            if (o.id == "CodeDoor") {
                ordered_json& pad =
                    scene.Add({.id = "Keypad",
                               .name = "Keypad",
                               .at = {alongX ? o.x + o.width / 2 + 0.3f : o.x - 0.12f, y + 1.3f,
                                      alongX ? o.z - 0.12f : o.z + o.width / 2 + 0.3f},
                               .yaw = yaw});
                pad["components"].push_back(
                    Mesh({.size = {0.2f, 0.28f, 0.04f}, .color = {0.15f, 0.16f, 0.18f}}));
                pad["components"].push_back(Component("BoxCollider", {{"size", Vec(0.2f, 0.28f, 0.06f)}}));
                pad["tag"] = "Touchable";
                for (int k = 0; k < 12; ++k) {
                    const int number = k < 10 ? k : (k == 10 ? -1 : -2);
                    ordered_json& key =
                        scene.Add({.id = "Keypad_key_" + std::to_string(k),
                                   .name = "key " + std::to_string(number),
                                   .at = {-0.06f + 0.06f * static_cast<float>(k % 3),
                                          0.07f - 0.045f * static_cast<float>(k / 3), -0.025f},
                                   .parent = "Keypad"});
                    key["components"].push_back(
                        Mesh({.size = {0.04f, 0.03f, 0.01f}, .color = {0.6f, 0.6f, 0.55f}}));
                    key["tag"] = "Touchable";
                }
            }
            break;
        }
        case OpeningKind::Shutter:
        case OpeningKind::Exit: {
            ordered_json& s =
                scene.Solid({.id = o.id,
                             .name = o.id,
                             .at = {o.x, y + kDoorHeight / 2, o.z},
                             .size = {alongX ? o.width : 0.08f, kDoorHeight, alongX ? 0.08f : o.width},
                             .color = {0.3f, 0.32f, 0.34f},
                             .nav = false});
            s["tag"] = "Touchable";
            if (o.kind == OpeningKind::Shutter) {
                s["components"][0] = Textured(s["components"][0], kShutterSlats);
                s["components"][0]["fields"]["color"] = Vec(0.42f, 0.44f, 0.45f);
                ordered_json& roller = scene.Add({.id = "EntranceShutterRoller",
                                                  .name = "Shutter roller",
                                                  .at = {o.x, y + kDoorHeight + 0.18f, o.z}});
                roller["components"].push_back(Textured(
                    Mesh({.size = {0.34f, 0.36f, o.width + 0.3f}, .color = {0.3f, 0.31f, 0.32f}}), kMetal));
                ordered_json& button = scene.Add({.id = "EntranceShutterButton",
                                                  .name = "EntranceShutterButton",
                                                  .at = {o.x - 0.12f, y + 1.2f, o.z + o.width / 2 + 0.35f},
                                                  .yaw = 270});
                button["components"].push_back(
                    Mesh({.size = {0.12f, 0.2f, 0.06f}, .color = {0.7f, 0.1f, 0.05f}}));
                button["components"].push_back(Component("BoxCollider", {{"size", Vec(0.12f, 0.2f, 0.08f)}}));
                button["tag"] = "Touchable";
            } else {
                s["components"][0]["fields"]["color"] = Vec(0.32f, 0.2f, 0.12f);
                ApplySurface(s, kWood);
                ordered_json& lock = scene.Add({.id = "ExitLock",
                                                .name = "ExitLock",
                                                .at = {-0.08f, 0, 0.6f},
                                                .yaw = 270,
                                                .parent = o.id});
                lock["components"].push_back(
                    Mesh({.size = {0.12f, 0.18f, 0.06f}, .color = {0.7f, 0.6f, 0.2f}}));
                lock["components"].push_back(Component("BoxCollider", {{"size", Vec(0.12f, 0.18f, 0.08f)}}));
                lock["tag"] = "Touchable";
                // the bar across the lock, turned down by the unlock clip
                scene
                    .Add({.id = "ExitBar",
                          .name = "ExitBar",
                          .at = {0, 0, 0.05f},
                          .parent = "ExitLock"})["components"]
                    .push_back(Mesh({.size = {0.34f, 0.04f, 0.03f}, .color = {0.35f, 0.33f, 0.3f}}));
                ordered_json& sign = scene.Add(
                    {.id = "exit_sign", .name = "Exit sign", .at = {o.x - 0.1f, y + 2.5f, o.z}, .yaw = 270});
                ordered_json mesh = Mesh({.size = {0.6f, 0.2f, 0.04f}, .color = {0.05f, 0.3f, 0.1f}});
                mesh["fields"]["emission"] = Vec(0.1f, 0.9f, 0.3f);
                sign["components"].push_back(mesh);
            }
            break;
        }
        case OpeningKind::Window: {
            ordered_json& pane =
                scene.Add({.id = o.id, .name = "Window", .at = {o.x, y + 1.6f, o.z}, .yaw = yaw});
            pane["tag"] = "Touchable";
            ordered_json mesh = Mesh({.size = {o.width, 1.2f, 0.02f}, .color = {0.05f, 0.07f, 0.1f}});
            mesh["fields"]["emission"] = Vec(0.05f, 0.07f, 0.12f);
            pane["components"].push_back(mesh);
            pane["components"].push_back(Component("BoxCollider", {{"size", Vec(o.width, 1.2f, 0.05f)}}));
            // moonlight falling in
            ordered_json& moon =
                scene.Add({.id = o.id + "_moon", .name = "Moonlight", .at = {0, 0.3f, 0}, .parent = o.id});
            moon["components"].push_back(Component("Light", {{"type", "Point"},
                                                             {"color", Vec(0.45f, 0.55f, 0.85f)},
                                                             {"intensity", 0.8},
                                                             {"range", 3.5}}));
            break;
        }
        case OpeningKind::Crawl: {
            // a trigger in the low gap tells crouching apart from walking into a wall
            ordered_json& c =
                scene.Add({.id = o.id, .name = "CrawlEntrance", .at = {o.x, y + 0.4f, o.z}, .yaw = yaw});
            c["tag"] = "CrawlEntrance";
            c["components"].push_back(
                Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(o.width, 0.8f, 0.4f)}}));
            break;
        }
        case OpeningKind::Hidden:
            scene.Add({.id = o.id, .name = "HiddenEntrance", .at = {o.x, y, o.z}, .yaw = yaw});
            break;
        case OpeningKind::Arch:
            break;
    }
}

constexpr float kBoardFoot = 0.9f;  // chalk boards hang this high above the floor

// The texture of a plain furniture box, by what it is made of; null for a plain colour.
const Surface* SurfaceOf(const Furniture& f) {
    static const std::set<std::string> wooden = {"Wardrobe",   "Kitchen table", "Desk",
                                                 "Side table", "Bench",         "Altar"};
    static const std::set<std::string> metal = {"Kitchen counter", "Tool shelf", "Generator", "Sink",
                                                "Washbasins",      "Oven"};
    if (f.name == "Chalk board" || f.name == "Board") return &kBlackboard;
    if (f.id == "MagicLibraryBlocker") return &kBooks;
    if (wooden.contains(f.name) || f.id.starts_with("KITCHEN_SELF")) return &kWood;
    if (metal.contains(f.name) || f.id == "FRIDGE" || f.id == "StrongBox") return &kMetal;
    return nullptr;
}

void FurnitureObjects(Scene& scene, const Furniture& f) {
    const Room* room = RoomById(f.room);
    const float y = FloorY(room->floor);
    if (f.id == "Mannequin") return;  // it hangs: PuzzleObjects builds it
    if (!f.prefab.empty()) {
        if (f.container.empty()) {
            ordered_json& o = scene.Add({.id = f.id, .name = f.name, .at = {f.x, y, f.z}, .yaw = f.yaw});
            o.erase("components");
            o["prefab"] = f.prefab;
            return;
        }
        ordered_json& holder = scene.Add({.id = f.id, .name = f.name, .at = {f.x, y, f.z}, .yaw = f.yaw});
        holder["components"].push_back(Component(
            "BoxCollider",
            {{"center", Vec(0, 0.1f, 0)}, {"size", Vec(0.05f, 0.05f, 0.05f)}, {"isTrigger", true}}));
        ordered_json& body = scene.Add({.id = f.id + "_body", .name = f.prefab, .parent = f.id});
        body.erase("components");
        body["prefab"] = f.prefab;
    } else {
        const float lift = SurfaceOf(f) == &kBlackboard ? kBoardFoot : 0.0f;
        ordered_json& o =
            scene.Add({.id = f.id, .name = f.name, .at = {f.x, y + lift + f.sy / 2, f.z}, .yaw = f.yaw});
        const bool flat = f.sy < 0.05f;
        o["components"].push_back(Mesh({.size = {f.sx, f.sy, f.sz}, .color = {f.r, f.g, f.b}}));
        if (const Surface* surface = SurfaceOf(f)) ApplySurface(o, *surface);
        if (f.id == "BloodDecals") o["components"][0]["fields"]["mesh"] = "Sphere";
        if (f.id == "Skeleton") {  // its figure hangs on the spine; the box stays its collider
            o["components"][0]["fields"]["mesh"] = "Cylinder";
            o["components"][0]["fields"]["size"] = Vec(0.05f, 1.0f, 0.05f);
            o["components"][0]["fields"]["color"] = Vec(0.8f, 0.77f, 0.68f);
        }
        if (!flat) o["components"].push_back(Component("BoxCollider", {{"size", Vec(f.sx, f.sy, f.sz)}}));
        if (f.sy > 0.5f && f.sx * f.sz > 0.2f && f.id != "MagicLibraryBlocker")  // it moves
            o["components"].push_back(Component("NavMeshSource", {{"size", Vec(f.sx, f.sy, f.sz)}}));
        if (f.id == "Hammer" || f.id.starts_with("bone"))
            o["tag"] = "Takeable";
        else if (f.id == "Generator" || f.id == "GeneratorLever" || f.id == "Radio" ||
                 f.id == "MagicLibrary" || f.id == "ManequinRope" || f.id == "Skeleton" ||
                 f.id == "StrongBox" || !f.container.empty())
            o["tag"] = "Touchable";
        if (f.id == "MagicLibraryBlocker")
            o["components"].push_back(Component("Rigidbody", {{"mass", 40}, {"isKinematic", true}}));
    }
    if (f.container.empty()) return;
    // the slots: one per item the container takes, inside it
    int i = 0;
    for (const Item& item : Items()) {
        if (!Fits(f.container, item)) continue;
        const float h =
            f.prefab == "school_locker" ? 1.05f : (f.prefab == "school_toilet" ? 0.78f : f.sy * 0.5f + 0.02f);
        const float spread = f.prefab.empty() ? std::min(f.sx, 1.2f) * 0.7f : 0.3f;
        const float off = (static_cast<float>(i % 5) / 4.0f - 0.5f) * spread;
        const float localY = f.prefab.empty() ? h - 0.02f - f.sy * 0.5f + f.sy * 0.5f - 0.0f : h;
        ordered_json& slot = scene.Add({.id = f.id + "_slot_" + std::to_string(i),
                                        .name = "slot_" + std::to_string(i) + "_" + item.name,
                                        .at = {off,
                                               f.prefab.empty() ? localY - f.sy * 0.5f + 0.01f
                                                                : localY + 0.12f * static_cast<float>(i / 5),
                                               0},
                                        .parent = f.id});
        slot.erase("components");
        ++i;
    }
}

void Stairs(Scene& scene) {
    const float len = kRamp.z1 - kRamp.z0, rise = kFloor2;
    const float w = kRamp.x1 - kRamp.x0, cx = (kRamp.x0 + kRamp.x1) / 2, cz = (kRamp.z0 + kRamp.z1) / 2;
    ordered_json& nav = scene.Add({.id = "stairs_nav", .name = "Stairs", .at = {cx, 0, cz}});
    nav["tag"] = "Floor";
    nav["components"].push_back(Component("NavMeshSource", {{"shape", "Ramp"}, {"size", Vec(w, rise, len)}}));
    nav["transform"]["position"] = Vec(cx, rise / 2, kRamp.z0 + len / 2);  // the wedge's box centre
    // the walked surface: a tilted slab whose top runs from the ground floor up to the landing
    const float slope = std::atan2(rise, len);
    const float along = std::sqrt(len * len + rise * rise);
    const float t = 0.12f;
    ordered_json& ramp = scene.Add(
        {.id = "stairs_ramp", .name = "Stairs", .at = {cx, rise / 2 - t / 2 / std::cos(slope), cz}});
    ramp["tag"] = "Floor";
    ramp["transform"]["rotation"] = Vec(-slope * 180.0f / 3.14159265f, 0, 0);
    ramp["components"].push_back(Mesh({.size = {w, t, along}, .color = {0.3f, 0.26f, 0.22f}}));
    ramp["components"].push_back(Component("BoxCollider", {{"size", Vec(w, t, along)}}));
    // steps drawn on top, so the ramp reads as stairs
    const int steps = 18;
    for (int i = 0; i < steps; ++i) {
        const float z = kRamp.z0 + len * (static_cast<float>(i) + 0.5f) / steps;
        const float top = rise * (static_cast<float>(i) + 1.0f) / steps;
        ordered_json& s =
            scene.Add({.id = scene.Unique("stair_step"), .name = "Step", .at = {cx, top - 0.09f, z}});
        s["components"].push_back(Mesh({.size = {w, 0.18f, len / steps}, .color = {0.36f, 0.3f, 0.25f}}));
    }
    // a rail wall along the open side of the ramp on the upper floor
    scene.Solid({.id = "stairs_rail",
                 .name = "Railing",
                 .at = {kRamp.x0 - 0.04f, kFloor2 + 0.5f, (12.2f + kRamp.z1 - 0.4f) / 2},
                 .size = {0.08f, 1.0f, kRamp.z1 - 0.4f - 12.2f},
                 .color = {0.25f, 0.22f, 0.2f}});
}

// The mannequin hangs by the neck from a hook in the hole room's ceiling, feet off the floor and a
// little turned; its body is one kinematic box that falls once the rope is cut.
void Mannequin(Scene& scene) {
    const float x = 21.2f, z = 6.8f, ceiling = kFloor2 + kRoomHeight;
    const float feet = kFloor2 + 0.35f, centre = feet + 0.85f;
    ordered_json& hook = scene.Add({.id = "MannequinHook", .name = "Hook", .at = {x, ceiling - 0.03f, z}});
    hook["components"].push_back(Mesh({.size = {0.12f, 0.06f, 0.12f}, .color = {0.2f, 0.2f, 0.22f}}));
    ordered_json& body = scene.Add({.id = "Mannequin",
                                    .name = "Mannequin",
                                    .at = {0, centre - ceiling + 0.03f, 0},
                                    .parent = "MannequinHook"});
    body["transform"]["rotation"] = Vec(4, 300, 3);
    body["tag"] = "Touchable";
    body["components"].push_back(Component("BoxCollider", {{"size", Vec(0.5f, 1.7f, 0.35f)}}));
    body["components"].push_back(Component("Rigidbody", {{"mass", 25}, {"isKinematic", true}}));
    const float skin[3] = {0.74f, 0.7f, 0.63f};
    struct Part {
        const char* id;
        const char* mesh;
        float x, y, z, sx, sy, sz, pitch, roll;
    };
    const Part parts[] = {
        {"head", "Sphere", 0.02f, 0.72f, 0.03f, 0.2f, 0.25f, 0.22f, 18, 12},
        {"neck", "Cylinder", 0, 0.56f, 0, 0.08f, 0.1f, 0.08f, 0, 0},
        {"torso", "Box", 0, 0.25f, 0, 0.38f, 0.52f, 0.22f, 0, 0},
        {"hips", "Box", 0, -0.1f, 0, 0.34f, 0.2f, 0.21f, 0, 0},
        {"arm_l", "Capsule", -0.25f, 0.18f, 0, 0.08f, 0.66f, 0.08f, 0, -5},
        {"arm_r", "Capsule", 0.25f, 0.17f, 0.03f, 0.08f, 0.66f, 0.08f, 8, 4},
        {"leg_l", "Capsule", -0.09f, -0.5f, 0, 0.11f, 0.72f, 0.11f, 0, 0},
        {"leg_r", "Capsule", 0.09f, -0.51f, 0.04f, 0.11f, 0.72f, 0.11f, 7, 0},
    };
    for (const Part& p : parts) {
        ordered_json& part = scene.Add({.id = std::string("mannequin_") + p.id,
                                        .name = "Mannequin part",
                                        .at = {p.x, p.y, p.z},
                                        .parent = "Mannequin"});
        if (p.pitch != 0 || p.roll != 0) part["transform"]["rotation"] = Vec(p.pitch, 0, p.roll);
        part["components"].push_back(
            Mesh({.mesh = p.mesh, .size = {p.sx, p.sy, p.sz}, .color = {skin[0], skin[1], skin[2]}}));
    }
    scene
        .Add({.id = "mannequin_noose",
              .name = "Noose",
              .at = {0, 0.57f, 0},
              .parent = "Mannequin"})["components"]
        .push_back(Mesh({.mesh = "Cylinder", .size = {0.13f, 0.04f, 0.13f}, .color = {0.45f, 0.38f, 0.25f}}));
    // the rope runs from the noose behind the head up to the hook
    const float top = ceiling - 0.06f - centre, bottom = 0.6f;
    ordered_json& rope = scene.Add({.id = "ManequinRope",
                                    .name = "ManequinRope",
                                    .at = {0, (top + bottom) / 2, -0.07f},
                                    .parent = "Mannequin"});
    rope["tag"] = "Touchable";
    rope["components"].push_back(
        Mesh({.mesh = "Cylinder", .size = {0.03f, top - bottom, 0.03f}, .color = {0.5f, 0.42f, 0.28f}}));
    rope["components"].push_back(Component("BoxCollider", {{"size", Vec(0.12f, top - bottom, 0.12f)}}));
}

void PuzzleObjects(Scene& scene) {
    // elevator: shaft through both floors in the north-east corner of the small kitchen
    const float ex = kElevatorX, ez = kElevatorZ;
    ApplySurface(scene.Solid({.id = "ElevatorCage",
                              .name = "ElevatorCage",
                              .at = {ex, kCageUpperY, ez},
                              .size = {1.3f, 0.1f, 1.3f},
                              .color = {0.25f, 0.25f, 0.27f},
                              .nav = false}),
                 kMetal);
    // the cage's volume rides with it, so what lies in the cage goes down too
    ordered_json& cageTrigger = scene.Add({.id = "ElevatorCageTrigger",
                                           .name = "ElevatorCageTrigger",
                                           .at = {0, 0.45f, 0},
                                           .parent = "ElevatorCage"});
    cageTrigger["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(1.2f, 0.8f, 1.2f)}}));
    cageTrigger["layer"] = 11;
    ordered_json& itemPos = scene.Add({.id = "ElevatorItemPosition",
                                       .name = "ElevatorItemPosition",
                                       .at = {0, 0.2f, 0},
                                       .parent = "ElevatorCage"});
    itemPos.erase("components");
    // its frame: corner posts, and a roof of steel mesh
    for (int i = 0; i < 4; ++i) {
        const float px = i % 2 == 0 ? -0.6f : 0.6f, pz = i < 2 ? -0.6f : 0.6f;
        scene
            .Add({.id = "cage_post_" + std::to_string(i + 1),
                  .name = "Cage post",
                  .at = {px, 1.05f, pz},
                  .parent = "ElevatorCage"})["components"]
            .push_back(Mesh({.size = {0.05f, 2.0f, 0.05f}, .color = {0.3f, 0.3f, 0.32f}}));
    }
    scene
        .Add({.id = "cage_roof",
              .name = "Cage roof",
              .at = {0, 2.08f, 0},
              .parent = "ElevatorCage"})["components"]
        .push_back(Textured(Mesh({.size = {1.28f, 0.05f, 1.28f}, .color = {0.3f, 0.3f, 0.32f}}), kMetal));
    scene
        .Add({.id = "cage_back",
              .name = "Cage back",
              .at = {0, 0.9f, 0.62f},
              .parent = "ElevatorCage"})["components"]
        .push_back(
            Textured(Mesh({.size = {1.2f, 1.6f, 0.03f}, .color = {0.24f, 0.24f, 0.26f}}), kShutterSlats));
    for (int floor = 0; floor < 2; ++floor) {
        const float y = FloorY(floor);
        const std::string suffix = floor == 0 ? "_floor1" : "_floor2";
        ordered_json& shutter = scene.Solid({.id = "ElevatorShutter" + suffix,
                                             .name = "ElevatorShutter",
                                             .at = {ex, y + 1.1f, ez - 0.72f},
                                             .size = {1.3f, 2.2f, 0.05f},
                                             .color = {0.4f, 0.42f, 0.42f},
                                             .nav = false});
        shutter["tag"] = "Touchable";
        ordered_json& button = scene.Add({.id = "ElevatorButton" + suffix,
                                          .name = "ElevatorButton",
                                          .at = {ex + 0.8f, y + 1.2f, ez - 0.75f},
                                          .yaw = 180});
        button["components"].push_back(Mesh({.size = {0.1f, 0.16f, 0.04f}, .color = {0.8f, 0.7f, 0.2f}}));
        button["components"].push_back(Component("BoxCollider", {{"size", Vec(0.1f, 0.16f, 0.06f)}}));
        button["tag"] = "Touchable";
        // the shaft's other three sides
        scene.Solid({.id = "elevator_shaft_w" + suffix,
                     .name = "Shaft",
                     .at = {ex - 0.7f, y + 1.5f, ez},
                     .size = {0.06f, 3.0f, 1.5f},
                     .color = {0.3f, 0.3f, 0.3f}});
        scene.Solid({.id = "elevator_shaft_e" + suffix,
                     .name = "Shaft",
                     .at = {ex + 0.7f, y + 1.5f, ez},
                     .size = {0.06f, 3.0f, 1.5f},
                     .color = {0.3f, 0.3f, 0.3f}});
    }
    scene.Solid({.id = "ElevatorBlocker",
                 .name = "ElevatorBlocker",
                 .at = {ex, kFloor2 + 1.0f, ez - 0.78f},
                 .size = {1.5f, 0.2f, 0.04f},
                 .color = {0.45f, 0.32f, 0.18f},
                 .nav = false})["tag"] = "Touchable";
    scene.Solid({.id = "ElevatorMechanic",
                 .name = "ElevatorMechanic",
                 .at = {ex + 1.45f, kFloor2 + 0.6f, 25.7f},
                 .size = {0.6f, 1.2f, 0.5f},
                 .color = {0.3f, 0.28f, 0.2f}})["tag"] = "Touchable";
    ordered_json& needle =
        scene.Add({.id = "ElevatorNeedle", .name = "aguja", .at = {ex + 0.8f, kFloor2 + 1.6f, ez - 0.76f}});
    needle["components"].push_back(Mesh({.size = {0.02f, 0.15f, 0.01f}, .color = {0.9f, 0.1f, 0.1f}}));
    scene.Add({.id = "ElevatorHelpNote",
               .name = "ElevatorHelpNote",
               .at = {ex + 1.2f, kFloor2 + 0.01f, ez - 1.2f}})["active"] = false;

    // start room: the trap door in the ceiling, nailed shut, and the wind-up doll on the bed
    ordered_json& trap =
        scene.Add({.id = "TrapDoor", .name = "TrapDoor", .at = {3.6f, kRoomHeight + 0.05f, 23.8f}});
    trap["tag"] = "Touchable";
    trap["components"].push_back(Mesh({.size = {1.2f, 0.06f, 1.6f}, .color = {0.34f, 0.24f, 0.15f}}));
    trap["components"].push_back(Component("BoxCollider", {{"size", Vec(1.2f, 0.06f, 1.6f)}}));
    trap["components"].push_back(Component("Rigidbody", {{"mass", 8}, {"isKinematic", true}}));
    ordered_json& trapTrigger =
        scene.Add({.id = "TrapDoorTrigger", .name = "TrapDoorTrigger", .at = {3.6f, 2.0f, 23.8f}});
    trapTrigger["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(1.6f, 2.0f, 2.0f)}}));
    scene.Add(
        {.id = "TrapDoorNunEntrance", .name = "NunEntranceTrigger", .at = {3.6f, kFloor2, 23.8f}})["active"] =
        false;
    ordered_json& board = scene.Add({.id = "TrapDoorBlocker",
                                     .name = "TrapDoorBlocker",
                                     .at = {3.6f, kRoomHeight - 0.02f, 23.8f},
                                     .yaw = 20});
    board["tag"] = "Touchable";
    board["components"].push_back(Mesh({.size = {1.6f, 0.04f, 0.18f}, .color = {0.45f, 0.32f, 0.18f}}));
    board["components"].push_back(Component("BoxCollider", {{"size", Vec(1.6f, 0.04f, 0.18f)}}));
    board["components"].push_back(Component("Rigidbody", {{"mass", 2}, {"isKinematic", true}}));
    for (int i = 0; i < 2; ++i) {
        ordered_json& nail = scene.Add({.id = "TrapDoorNail_" + std::to_string(i + 1),
                                        .name = "Clavo",
                                        .at = {i == 0 ? -0.7f : 0.7f, -0.03f, 0},
                                        .parent = "TrapDoorBlocker"});
        nail["components"].push_back(Mesh({.size = {0.03f, 0.03f, 0.03f}, .color = {0.6f, 0.6f, 0.62f}}));
        nail["tag"] = "Touchable";
    }
    for (int i = 0; i < 2; ++i) {
        ordered_json& nail = scene.Add({.id = "ElevatorNail_" + std::to_string(i + 1),
                                        .name = "Clavo",
                                        .at = {i == 0 ? -0.7f : 0.7f, 0, -0.03f},
                                        .parent = "ElevatorBlocker"});
        nail["components"].push_back(Mesh({.size = {0.03f, 0.03f, 0.03f}, .color = {0.6f, 0.6f, 0.62f}}));
        nail["tag"] = "Touchable";
    }
    ordered_json& doll =
        scene.Add({.id = "WindUpDoll", .name = "WindUpDoll", .at = {0.75f, 0.62f, 18.0f}, .yaw = 90});
    doll["tag"] = "Takeable";
    doll["components"].push_back(
        Mesh({.mesh = "Capsule", .size = {0.16f, 0.3f, 0.12f}, .color = {0.75f, 0.6f, 0.55f}}));
    doll["components"].push_back(Component("BoxCollider", {{"size", Vec(0.16f, 0.3f, 0.12f)}}));
    ordered_json& spawn = scene.Add(
        {.id = "PlayerStart", .name = "PlayerStart", .at = {kSpawnX, 0, kSpawnZ}, .yaw = kSpawnYaw});
    spawn.erase("components");
    ordered_json& exitTrigger =
        scene.Add({.id = "ExitRoomTrigger", .name = "AnalyticsTrigger EXIT_ROOM", .at = {7.5f, 1, 20}});
    exitTrigger["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(3, 2, 1.2f)}}));

    // the ritual room's pray zone and skull points, the hole, the mannequin's hidden items, the chain
    for (int i = 0; i < 2; ++i) {
        ordered_json& candle = scene.Add({.id = "ritual_candle_" + std::to_string(i + 1),
                                          .name = "Candle",
                                          .at = {31.2f, kFloor2 + 1.0f, i == 0 ? 9.2f : 10.8f}});
        ordered_json flame =
            Mesh({.mesh = "Cylinder", .size = {0.05f, 0.18f, 0.05f}, .color = {0.8f, 0.75f, 0.6f}});
        flame["fields"]["emission"] = Vec(1.0f, 0.5f, 0.2f);
        candle["components"].push_back(flame);
        candle["components"].push_back(Component(
            "Light",
            {{"type", "Point"}, {"color", Vec(1.0f, 0.35f, 0.15f)}, {"intensity", 1.6}, {"range", 4}}));
    }
    ordered_json& pray = scene.Add({.id = "PrayZone", .name = "PrayZone", .at = {30, kFloor2 + 1, 10}});
    pray["tag"] = "PrayZone";
    pray["components"].push_back(Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(2, 2, 2.5f)}}));
    for (int i = 0; i < 3; ++i) {
        scene
            .Add({.id = "RitualPosition_" + std::to_string(i + 1),
                  .name = "RitualPosition",
                  .at = {31.2f, kFloor2 + 0.92f, 9.4f + 0.6f * static_cast<float>(i)}})
            .erase("components");
    }
    ordered_json& hole = scene.Add(
        {.id = "Hole", .name = "Hole", .at = {19.5f, kRoomHeight + 0.105f, 8.5f}});  // on the ceiling below
    hole["components"].push_back(Mesh({.size = {2.0f, 0.02f, 2.0f}, .color = {0.0f, 0.0f, 0.0f}}));
    hole["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(1.9f, 0.5f, 1.9f)}}));
    Mannequin(scene);
    ordered_json& masterKey = scene.Add(
        {.id = "MasterKey", .name = "MasterKey (id 50)", .at = {0, 0, 0.1f}, .parent = "Mannequin"});
    masterKey["tag"] = "Takeable";
    masterKey["active"] = false;
    masterKey["components"].push_back(Mesh({.size = {0.12f, 0.02f, 0.04f}, .color = {0.8f, 0.65f, 0.2f}}));
    // the explosive doll's parts that are not dealt: dynamite in the gym, rope in the loft
    const float parts[2][3] = {{28.3f, 0.18f, 17.2f}, {4.6f, kFloor2 + 0.03f, 25.2f}};
    for (int i = 0; i < 2; ++i) {
        ordered_json& item = scene.Add({.id = i == 0 ? "Dynamite" : "Rope",
                                        .name = i == 0 ? "Dynamite (id 501)" : "Rope (id 502)",
                                        .at = {parts[i][0], parts[i][1], parts[i][2]},
                                        .yaw = 40});
        item["tag"] = "Takeable";
        item["components"].push_back(Mesh(
            {.size = {0.25f, 0.06f, 0.06f}, .color = {i == 0 ? 0.7f : 0.6f, i == 0 ? 0.15f : 0.5f, 0.1f}}));
        item["components"].push_back(Component("BoxCollider", {{"size", Vec(0.25f, 0.06f, 0.06f)}}));
    }
    // the skeleton's last bone waits in the safe
    ordered_json& bone = scene.Add(
        {.id = "SkeletonBone", .name = "SkeletonBone (id 70)", .at = {0, -0.2f, 0}, .parent = "StrongBox"});
    bone["tag"] = "Takeable";
    bone["components"].push_back(Mesh({.size = {0.4f, 0.05f, 0.05f}, .color = {0.85f, 0.82f, 0.74f}}));
    ordered_json& chain =
        scene.Add({.id = "Chain", .name = "Chain", .at = {16.5f, kRoomHeight - 0.05f, 5.5f}});
    for (int i = 0; i < 6; ++i) {
        ordered_json& link = scene.Add({.id = "Chain_link_" + std::to_string(i + 1),
                                        .name = "Link",
                                        .at = {0, -0.12f, 0},
                                        .parent = i == 0 ? "Chain" : "Chain_link_" + std::to_string(i)});
        link["components"].push_back(
            Mesh({.mesh = "Capsule", .size = {0.05f, 0.12f, 0.05f}, .color = {0.4f, 0.4f, 0.42f}}));
    }
    (void)chain;  // its links hang below the anchor
    // The stains turn about their own z axis when the group is enabled, so the group lies on its back:
    // a stain's local (x, y, -z) is the world's (x, z, y).
    ordered_json& stains = scene.Add({.id = "BloodStains", .name = "BloodDecals"});
    stains["transform"]["rotation"] = Vec(90, 0, 0);
    const float spots[][4] = {{7.5f, 0.006f, 15, 0.9f},
                              {23.5f, 0.006f, 8, 0.9f},
                              {20, 0.006f, 1.5f, 0.9f},
                              {23.5f, kFloor2 + 0.006f, 13, 0.9f},
                              {29.2f, kFloor2 + 0.006f, 9.2f, 1.3f},
                              {19.9f, kFloor2 + 0.006f, 10.4f, 0.7f},
                              {7.2f, 0.006f, 5.2f, 0.6f}};
    for (int i = 0; i < 7; ++i) {
        ordered_json& s = scene.Add({.id = "blood_" + std::to_string(i + 1),
                                     .name = "Blood stain",
                                     .at = {spots[i][0], spots[i][2], -spots[i][1]},
                                     .parent = "BloodStains"});
        s["transform"]["rotation"] = Vec(0, 0, 37.0f * static_cast<float>(i));
        // a pool and a smaller splash beside it: flat discs turned into the stain's plane
        s.erase("components");
        const std::string stain = "blood_" + std::to_string(i + 1);
        const float size = spots[i][3];
        ordered_json& pool = scene.Add({.id = stain + "_pool", .name = "Blood stain", .parent = stain});
        pool["transform"]["rotation"] = Vec(-90, 0, 0);
        pool["components"].push_back(Mesh(
            {.mesh = "Cylinder", .size = {size, 0.008f, size * 0.66f}, .color = {0.26f, 0.015f, 0.015f}}));
        ordered_json& splash = scene.Add({.id = stain + "_splash",
                                          .name = "Blood stain",
                                          .at = {size * 0.5f, size * 0.3f, 0},
                                          .parent = stain});
        splash["transform"]["rotation"] = Vec(-90, 0, 0);
        splash["components"].push_back(Mesh({.mesh = "Cylinder",
                                             .size = {size * 0.3f, 0.008f, size * 0.22f},
                                             .color = {0.24f, 0.012f, 0.012f}}));
    }
    ordered_json& book = scene.Add(
        {.id = "Book", .name = "Book (id 600 slot)", .at = {0, 0.52f, 0}, .parent = "MagicLibrary"});
    book.erase("components");
}

// dressing

// A piece of dressing: a mesh, solid when it stands in the way, and an obstacle to the Nun's paths
// when it is big enough to matter.
ordered_json& Prop(Scene& scene, const std::string& id, float x, float y, float z, float yaw,
                   const char* mesh, float sx, float sy, float sz, float r, float g, float b,
                   bool solid = false) {
    ordered_json& o = scene.Add({.id = id, .name = "Prop", .at = {x, y, z}, .yaw = yaw});
    o["components"].push_back(Mesh({.mesh = mesh, .size = {sx, sy, sz}, .color = {r, g, b}}));
    if (solid) {
        o["components"].push_back(Component("BoxCollider", {{"size", Vec(sx, sy, sz)}}));
        if (sy > 0.5f && sx * sz > 0.2f)
            o["components"].push_back(Component("NavMeshSource", {{"size", Vec(sx, sy, sz)}}));
    }
    return o;
}

// Which way a thing on a wall faces: into the room from its north, east, south or west wall. The
// yaw turns a quad's face (-Z) and a flat box's width (X) along the wall.
enum class WallSide { North, East, South, West };
float YawOn(const WallSide side) {
    switch (side) {
        case WallSide::North:
            return 0;
        case WallSide::East:
            return 90;
        case WallSide::South:
            return 180;
        case WallSide::West:
            return 270;
    }
    return 0;
}

void Cross(Scene& scene, const std::string& id, float x, float y, float z, WallSide side, float h,
           bool black = false) {
    const float yaw = YawOn(side);
    const float dark[3] = {black ? 0.02f : 0.55f, black ? 0.015f : 0.42f, black ? 0.015f : 0.26f};
    Prop(scene, id, x, y, z, yaw, nullptr, h * 0.09f, h, 0.03f, dark[0], dark[1], dark[2]);
    Prop(scene, id + "_bar", x, y + h * 0.2f, z, yaw, nullptr, h * 0.55f, h * 0.09f, 0.03f, dark[0], dark[1],
         dark[2]);
}

void Candle(Scene& scene, const std::string& id, float x, float floorY, float z, float h, double light = 0) {
    ordered_json& c =
        Prop(scene, id, x, floorY + h / 2, z, 0, "Cylinder", 0.05f, h, 0.05f, 0.85f, 0.8f, 0.65f);
    c["components"][0]["fields"]["emission"] = Vec(0.9f, 0.55f, 0.25f);
    if (light > 0)
        c["components"].push_back(Component(
            "Light",
            {{"type", "Point"}, {"color", Vec(1.0f, 0.5f, 0.22f)}, {"intensity", light}, {"range", 2.8}}));
}

// A flat thing hung on a wall, its back against the wall's face.
ordered_json& OnWall(Scene& scene, const std::string& id, WallSide side, float along, float wall, float y,
                     float w, float h, float depth, float r, float g, float b) {
    const float out = depth / 2 + kWallHalf + 0.005f;
    float x = along, z = along;
    if (side == WallSide::North) z = wall - out;
    if (side == WallSide::South) z = wall + out;
    if (side == WallSide::East) x = wall - out;
    if (side == WallSide::West) x = wall + out;
    if (side == WallSide::North || side == WallSide::South)
        x = along;
    else
        z = along;
    return Prop(scene, id, x, y, z, YawOn(side), nullptr, w, h, depth, r, g, b);
}

// A cobweb in the top corner of a wall, its hub where the wall meets the ceiling and the next wall.
void Cobweb(Scene& scene, const std::string& id, const std::string& roomId, WallSide side, float corner,
            float wall) {
    const Room& room = *RoomById(roomId);
    const float ceiling = FloorY(room.floor) + room.height;
    const Palette palette = PaletteOf(room);  // the web's ground matches the wall it hangs on
    const float* tint = palette.wall;
    const float s = 0.75f;
    // the hub is the quad's top left as seen from the room
    const float towards = (side == WallSide::North || side == WallSide::West) ? 1.0f : -1.0f;
    const float along = side == WallSide::East   ? corner - s / 2 - 0.05f
                        : side == WallSide::West ? corner + s / 2 + 0.05f
                                                 : corner + towards * (s / 2 + 0.05f);
    float x = along, z = along;
    const float face = kWallHalf + 0.006f;
    if (side == WallSide::North) z = wall - face;
    if (side == WallSide::South) z = wall + face;
    if (side == WallSide::East) x = wall - face;
    if (side == WallSide::West) x = wall + face;
    ordered_json& web =
        scene.Add({.id = id, .name = "Cobweb", .at = {x, ceiling - s / 2, z}, .yaw = YawOn(side)});
    web["components"].push_back(Textured(
        Mesh({.mesh = "Quad", .size = {s, s, 0}, .color = {tint[0] * 1.5f, tint[1] * 1.5f, tint[2] * 1.5f}}),
        Surface{"cobweb.png", s}));
}

// A stain on a wall: a dark red quad just off the wall's face.
// A smear of blood on a wall: a flattened blob with a run dripping from it.
void WallBlood(Scene& scene, const std::string& id, WallSide side, float along, float wall, float y, float w,
               float h) {
    float x = along, z = along;
    const float face = kWallHalf + 0.004f;
    if (side == WallSide::North) z = wall - face;
    if (side == WallSide::South) z = wall + face;
    if (side == WallSide::East) x = wall - face;
    if (side == WallSide::West) x = wall + face;
    scene.Add({.id = id, .name = "Blood stain", .at = {x, y, z}, .yaw = YawOn(side)}).erase("components");
    // flat discs turned to lie against the wall: a disc's height runs along the wall's normal
    ordered_json& blob = scene.Add({.id = id + "_blob", .name = "Blood stain", .parent = id});
    blob["transform"]["rotation"] = Vec(90, 0, 0);
    blob["components"].push_back(
        Mesh({.mesh = "Cylinder", .size = {w, 0.006f, h}, .color = {0.24f, 0.012f, 0.012f}}));
    ordered_json& run =
        scene.Add({.id = id + "_run", .name = "Blood stain", .at = {w * 0.12f, -h * 0.55f, 0}, .parent = id});
    run["transform"]["rotation"] = Vec(90, 0, 0);
    run["components"].push_back(
        Mesh({.mesh = "Cylinder", .size = {w * 0.12f, 0.006f, h * 0.7f}, .color = {0.22f, 0.01f, 0.01f}}));
}

void Paper(Scene& scene, const std::string& id, float x, float floorY, float z, float yaw) {
    Prop(scene, id, x, floorY + 0.004f, z, yaw, "Plane", 0.21f, 0, 0.3f, 0.55f, 0.53f, 0.47f);
}

void Radiator(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY) {
    ordered_json& r =
        OnWall(scene, id, side, along, wall, floorY + 0.45f, 1.1f, 0.6f, 0.1f, 0.5f, 0.5f, 0.48f);
    ApplySurface(r, kShutterSlats);
    r["components"].push_back(Component("BoxCollider", {{"size", Vec(1.1f, 0.6f, 0.1f)}}));
}

void NoticeBoard(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY) {
    ApplySurface(OnWall(scene, id, side, along, wall, floorY + 1.5f, 1.3f, 0.85f, 0.03f, 0.62f, 0.6f, 0.56f),
                 kCork);
}

// A row of coat hooks with a few coats left behind, dark shapes against the wall.
void CoatHooks(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY,
               int coats) {
    OnWall(scene, id, side, along, wall, floorY + 1.6f, 1.8f, 0.06f, 0.05f, 0.3f, 0.22f, 0.14f);
    const float colors[][3] = {{0.1f, 0.12f, 0.18f}, {0.25f, 0.08f, 0.07f}, {0.16f, 0.15f, 0.12f}};
    for (int i = 0; i < coats; ++i) {
        const float at = along + (static_cast<float>(i) - 1.0f) * 0.55f;
        const float length = 0.85f - 0.12f * static_cast<float>(i % 2);
        OnWall(scene, id + "_coat_" + std::to_string(i + 1), side, at, wall, floorY + 1.6f - length / 2,
               0.42f, length, 0.16f, colors[i % 3][0], colors[i % 3][1], colors[i % 3][2]);
    }
}

void Dressing(Scene& scene) {
    using W = WallSide;
    const float U = kFloor2;
    const float wood[3] = {0.32f, 0.22f, 0.14f};
    // start room: a night stand by the bed, the cross over it, a page or two on the floor
    Prop(scene, "start_nightstand", 0.32f, 0.27f, 20.0f, 0, nullptr, 0.42f, 0.54f, 0.4f, wood[0], wood[1],
         wood[2], true);
    Cross(scene, "start_cross", 0.12f, 1.75f, 18.5f, W::West, 0.42f);
    Paper(scene, "start_paper_1", 4.7f, 0, 18.2f, 25);
    Cobweb(scene, "start_web", "start_room", W::North, 0, 26);
    // the corridors: radiators, notice boards, coat hooks, lost papers
    Radiator(scene, "pasillo_radiator", W::West, 15, 6, 0);
    CoatHooks(scene, "pasillo_hooks", W::East, 14.8f, 9, 0, 2);
    Radiator(scene, "pass1_radiator", W::South, 12.5f, 9, 0);
    NoticeBoard(scene, "pass1_board", W::South, 17, 9, 0);
    CoatHooks(scene, "pass1_hooks", W::North, 10.55f, 12, 0, 3);
    Paper(scene, "pass1_paper_1", 15.2f, 0, 10.2f, 70);
    Paper(scene, "pass1_paper_2", 15.6f, 0, 10.6f, 130);
    Radiator(scene, "pass2_radiator", W::West, 16.5f, 22, 0);
    NoticeBoard(scene, "pass2_board", W::West, 6.5f, 22, 0);
    WallBlood(scene, "pass2_smear", W::West, 7.8f, 22, 1.1f, 0.5f, 0.9f);
    Radiator(scene, "pass3_radiator", W::South, 16.5f, 0, 0);
    NoticeBoard(scene, "pass3_board", W::South, 21, 0, 0);
    CoatHooks(scene, "pass4_hooks", W::South, 28.5f, 0, 0, 2);
    Radiator(scene, "pass4_radiator", W::South, 34, 0, 0);
    // kitchens: the range with its hood and pots, the sink in the counter, the scullery's tub
    ApplySurface(Prop(scene, "kitchen_range", 16.6f, 0.45f, 17.6f, 0, nullptr, 0.7f, 0.9f, 1.2f, 0.2f, 0.2f,
                      0.21f, true),
                 kMetal);
    Prop(scene, "kitchen_hood", 16.68f, 2.15f, 17.6f, 0, nullptr, 0.6f, 0.4f, 1.0f, 0.3f, 0.3f, 0.3f);
    Prop(scene, "kitchen_pot_1", 16.55f, 1.02f, 17.3f, 0, "Cylinder", 0.32f, 0.24f, 0.32f, 0.35f, 0.35f,
         0.36f);
    Prop(scene, "kitchen_pot_2", 16.6f, 0.98f, 17.95f, 0, "Cylinder", 0.26f, 0.16f, 0.26f, 0.3f, 0.22f,
         0.15f);
    Prop(scene, "kitchen_sink_basin", 14.2f, 0.905f, 19.45f, 0, nullptr, 0.6f, 0.02f, 0.45f, 0.12f, 0.12f,
         0.13f);
    Prop(scene, "kitchen_tap", 14.2f, 1.05f, 19.72f, 0, "Cylinder", 0.04f, 0.28f, 0.04f, 0.6f, 0.6f, 0.62f);
    Cobweb(scene, "kitchen_web", "kitchen_big", W::South, 17, 12);
    Prop(scene, "scullery_pot_1", 15.2f, 1.02f, 25.5f, 0, "Cylinder", 0.34f, 0.26f, 0.34f, 0.3f, 0.3f, 0.31f);
    Prop(scene, "scullery_pot_2", 15.85f, 0.97f, 25.6f, 0, "Cylinder", 0.24f, 0.14f, 0.24f, 0.32f, 0.2f,
         0.12f);
    ApplySurface(Prop(scene, "scullery_tub", 14.3f, 0.32f, 21.0f, 0, "Cylinder", 0.75f, 0.64f, 0.75f, 0.42f,
                      0.3f, 0.2f, true),
                 kWood);
    Prop(scene, "scullery_bucket", 10.2f, 0.16f, 22.3f, 0, "Cylinder", 0.3f, 0.32f, 0.3f, 0.3f, 0.34f, 0.4f);
    Cobweb(scene, "scullery_web", "kitchen_small", W::North, 9, 26);
    // baths: the long mirror over the basins, their taps, a handprint on the glass
    ordered_json& mirror =
        OnWall(scene, "bath_mirror", W::West, 6, 6, 1.6f, 2.8f, 0.7f, 0.02f, 0.5f, 0.55f, 0.58f);
    mirror["components"][0]["fields"]["emission"] = Vec(0.02f, 0.025f, 0.03f);
    for (int i = 0; i < 3; ++i)
        Prop(scene, "bath_tap_" + std::to_string(i + 1), 6.16f, 0.98f, 5.0f + static_cast<float>(i), 0,
             "Cylinder", 0.04f, 0.22f, 0.04f, 0.62f, 0.62f, 0.64f);
    WallBlood(scene, "bath_handprint", W::West, 6.6f, 6.025f, 1.5f, 0.22f, 0.3f);
    Prop(scene, "bath_drain", 10, 0.003f, 6, 0, "Plane", 0.2f, 0, 0.2f, 0.05f, 0.05f, 0.05f);
    Prop(scene, "bath_bucket", 13.5f, 0.17f, 8.4f, 0, "Cylinder", 0.32f, 0.34f, 0.32f, 0.45f, 0.2f, 0.15f);
    Cobweb(scene, "bath_web", "baths", W::East, 9, 14);
    // generator room: the fuse box, the cable up the wall and along the ceiling, barrels
    OnWall(scene, "switch_fusebox", W::East, 4.2f, 22, 1.5f, 0.5f, 0.6f, 0.1f, 0.36f, 0.38f, 0.36f);
    OnWall(scene, "switch_warning", W::East, 4.2f, 21.9f, 1.6f, 0.3f, 0.2f, 0.01f, 0.7f, 0.55f, 0.05f);
    OnWall(scene, "switch_cable", W::East, 6.0f, 22, 2.1f, 0.05f, 1.7f, 0.05f, 0.06f, 0.06f, 0.06f);
    Prop(scene, "switch_cable_ceiling", 21.9f, 2.95f, 4.5f, 0, nullptr, 0.05f, 0.05f, 3.0f, 0.06f, 0.06f,
         0.06f);
    Prop(scene, "switch_barrel_1", 21.5f, 0.45f, 8.45f, 0, "Cylinder", 0.6f, 0.9f, 0.6f, 0.25f, 0.3f, 0.22f,
         true);
    Prop(scene, "switch_barrel_2", 20.8f, 0.45f, 8.55f, 0, "Cylinder", 0.6f, 0.9f, 0.6f, 0.4f, 0.16f, 0.1f,
         true);
    Cobweb(scene, "switch_web", "switch_zone", W::West, 3, 14);
    // gym: wall bars, a climbing rope, the hoop, a second mat and a ball left out
    ordered_json& bars =
        OnWall(scene, "gym_wallbars", W::West, 9.5f, 25, 1.3f, 3.0f, 2.6f, 0.08f, 0.6f, 0.45f, 0.3f);
    ApplySurface(bars, kWallBars);
    bars["components"].push_back(Component("BoxCollider", {{"size", Vec(3.0f, 2.6f, 0.08f)}}));
    Prop(scene, "gym_rope", 33, 1.7f, 8, 0, "Cylinder", 0.05f, 2.6f, 0.05f, 0.5f, 0.42f, 0.28f);
    OnWall(scene, "gym_backboard", W::North, 31, 22, 2.55f, 1.2f, 0.8f, 0.04f, 0.7f, 0.7f, 0.68f);
    Prop(scene, "gym_hoop", 31, 2.25f, 21.65f, 0, "Cylinder", 0.45f, 0.02f, 0.45f, 0.6f, 0.25f, 0.08f);
    Prop(scene, "gym_mat_2", 26.3f, 0.05f, 13.5f, 0, nullptr, 1.0f, 0.1f, 2.0f, 0.2f, 0.28f, 0.42f);
    Prop(scene, "gym_ball", 34, 0.12f, 6.5f, 0, "Sphere", 0.24f, 0.24f, 0.24f, 0.6f, 0.28f, 0.1f);
    Cobweb(scene, "gym_web", "gym", W::North, 25, 22);
    for (int i = 0; i < 3; ++i)  // the court's half-way line and its two ends
        Prop(scene, "gym_line_" + std::to_string(i + 1), 31, 0.003f, 5.5f + 7.0f * static_cast<float>(i), 0,
             "Plane", 10.5f, 0, 0.06f, 0.7f, 0.66f, 0.56f);
    // entrance hall: the statue in the corner, a cross over the exit, the board, a mat at the door
    Prop(scene, "entrance_plinth", 44.3f, 0.45f, 0.9f, 0, nullptr, 0.6f, 0.9f, 0.6f, 0.4f, 0.38f, 0.35f,
         true);
    Prop(scene, "entrance_statue", 44.3f, 1.55f, 0.9f, 0, "Capsule", 0.38f, 1.3f, 0.38f, 0.6f, 0.58f, 0.55f);
    Prop(scene, "entrance_statue_head", 44.3f, 2.28f, 0.9f, 0, "Sphere", 0.18f, 0.21f, 0.18f, 0.62f, 0.6f,
         0.57f);
    Cross(scene, "entrance_cross", 44.88f, 2.95f, 5, W::East, 0.6f);
    Candle(scene, "entrance_votive", 44.05f, 0.9f, 1.15f, 0.12f, 1.3);
    NoticeBoard(scene, "entrance_board", W::West, 6, 37, 0);
    Prop(scene, "entrance_mat", 44.0f, 0.004f, 5, 0, "Plane", 1.2f, 0, 1.8f, 0.18f, 0.1f, 0.08f);
    // the upper hall: the skeleton on its stand, waiting for its head, its cloak and a bone
    const float boneWhite[3] = {0.82f, 0.79f, 0.7f};
    struct Bone {
        const char* id;
        const char* mesh;
        float x, y, z, sx, sy, sz, roll;
    };
    const Bone skeleton[] = {
        {"ribs", "Sphere", 0, 0.38f, 0, 0.34f, 0.42f, 0.22f, 0},
        {"pelvis", "Box", 0, -0.12f, 0, 0.3f, 0.14f, 0.14f, 0},
        {"arm_l", "Capsule", -0.21f, 0.2f, 0, 0.05f, 0.66f, 0.05f, -4},
        {"arm_r", "Capsule", 0.21f, 0.2f, 0, 0.05f, 0.66f, 0.05f, 4},
        {"leg_l", "Capsule", -0.09f, -0.52f, 0, 0.06f, 0.72f, 0.06f, 0},
        {"stand", "Cylinder", 0, -0.85f, -0.12f, 0.4f, 0.04f, 0.4f, 0},
        {"pole", "Cylinder", 0, 0.0f, -0.14f, 0.03f, 1.7f, 0.03f, 0},
    };
    for (const Bone& b : skeleton) {
        ordered_json& bone = scene.Add({.id = std::string("skeleton_") + b.id,
                                        .name = "Skeleton part",
                                        .at = {b.x, b.y, b.z},
                                        .parent = "Skeleton"});
        if (b.roll != 0) bone["transform"]["rotation"] = Vec(0, 0, b.roll);
        const bool metal = std::string(b.id) == "stand" || std::string(b.id) == "pole";
        bone["components"].push_back(Mesh({.mesh = b.mesh,
                                           .size = {b.sx, b.sy, b.sz},
                                           .color = {metal ? 0.2f : boneWhite[0], metal ? 0.2f : boneWhite[1],
                                                     metal ? 0.22f : boneWhite[2]}}));
    }
    NoticeBoard(scene, "hall_board", W::South, 11.5f, 12, U);
    Radiator(scene, "hall_radiator", W::North, 7.1f, 16, U);
    Cross(scene, "hall_cross", 6.12f, U + 2.3f, 14, W::West, 0.5f);
    Cobweb(scene, "hall_web", "skeleton_zone", W::North, 6, 16);
    // classrooms: the cross over the board, the teacher's chair, a bookshelf, a globe, papers
    for (int i = 0; i < 2; ++i) {
        const std::string n = "class" + std::to_string(i + 1);
        const float boardX = i == 0 ? 10.35f : 12.7f, deskX = i == 0 ? 10.3f : 16.2f;
        Cross(scene, n + "_cross", boardX, U + 2.45f, 16.12f, W::South, 0.4f);
        ApplySurface(Prop(scene, n + "_chair", deskX, U + 0.22f, 16.55f, 0, nullptr, 0.42f, 0.44f, 0.42f,
                          wood[0], wood[1], wood[2], true),
                     kWood);
        Prop(scene, n + "_chair_back", deskX, U + 0.7f, 16.36f, 0, nullptr, 0.42f, 0.5f, 0.04f, wood[0],
             wood[1], wood[2]);
    }
    ApplySurface(Prop(scene, "class1_shelf", 9.5f, U + 0.9f, 25.78f, 0, nullptr, 1.6f, 1.8f, 0.36f, 0.5f,
                      0.45f, 0.4f, true),
                 kBooks);
    Prop(scene, "class1_globe", 10.0f, U + 0.92f, 17.1f, 0, "Sphere", 0.26f, 0.26f, 0.26f, 0.25f, 0.35f,
         0.3f);
    Paper(scene, "class1_paper_1", 9.0f, U, 19.4f, 15);
    Paper(scene, "class1_paper_2", 7.2f, U, 21.6f, 100);
    Cobweb(scene, "class1_web", "classroom1", W::North, 6, 26);
    ApplySurface(Prop(scene, "class2_cupboard", 16.3f, U + 0.95f, 25.72f, 0, nullptr, 1.2f, 1.9f, 0.46f,
                      wood[0], wood[1], wood[2], true),
                 kWood);
    Paper(scene, "class2_paper_1", 14.4f, U, 21.4f, 60);
    // the lab: a glass cabinet, a drip stand by the bed, old blood on the sheet
    ApplySurface(Prop(scene, "lab_cabinet", 9.5f, U + 0.95f, 6.32f, 0, nullptr, 1.4f, 1.9f, 0.4f, 0.3f, 0.32f,
                      0.32f, true),
                 kMetal);
    ordered_json& glass = Prop(scene, "lab_cabinet_glass", 9.5f, U + 1.0f, 6.525f, 0, nullptr, 1.28f, 1.7f,
                               0.01f, 0.3f, 0.4f, 0.4f);
    glass["components"][0]["fields"]["emission"] = Vec(0.03f, 0.045f, 0.045f);
    Prop(scene, "lab_jar_1", 9.1f, U + 2.0f, 6.3f, 0, "Cylinder", 0.16f, 0.2f, 0.16f, 0.45f, 0.5f, 0.35f);
    Prop(scene, "lab_jar_2", 9.85f, U + 2.04f, 6.3f, 0, "Cylinder", 0.12f, 0.28f, 0.12f, 0.5f, 0.35f, 0.3f);
    Prop(scene, "lab_stand", 7.0f, U + 0.9f, 9.45f, 0, "Cylinder", 0.03f, 1.8f, 0.03f, 0.6f, 0.6f, 0.62f);
    Prop(scene, "lab_drip", 7.0f, U + 1.7f, 9.5f, 0, nullptr, 0.12f, 0.2f, 0.05f, 0.5f, 0.3f, 0.28f);
    Prop(scene, "lab_bed_stain", 7.1f, U + 0.703f, 8.2f, 20, "Cylinder", 0.5f, 0.004f, 0.4f, 0.3f, 0.02f,
         0.02f);
    // heads room: a second bookcase, the head's chair, a desk lamp's small pool of light, a portrait
    ApplySurface(Prop(scene, "heads_bookcase", 12.25f, U + 1.0f, 8.4f, 0, nullptr, 0.4f, 2.0f, 1.6f, 0.5f,
                      0.45f, 0.4f, true),
                 kBooks);
    Prop(scene, "heads_chair", 14.5f, U + 0.25f, 8.2f, 0, nullptr, 0.5f, 0.5f, 0.5f, 0.25f, 0.1f, 0.08f,
         true);
    Prop(scene, "heads_chair_back", 14.5f, U + 0.8f, 7.97f, 0, nullptr, 0.5f, 0.65f, 0.05f, 0.25f, 0.1f,
         0.08f);
    ordered_json& deskLamp = Prop(scene, "heads_desk_lamp", 15.1f, U + 0.88f, 9.2f, 0, "Cylinder", 0.2f,
                                  0.16f, 0.2f, 0.1f, 0.3f, 0.15f);
    deskLamp["components"][0]["fields"]["emission"] = Vec(0.45f, 0.4f, 0.2f);
    deskLamp["components"].push_back(Component(
        "Light",
        {{"type", "Point"}, {"color", Vec(1.0f, 0.85f, 0.55f)}, {"intensity", 1.4}, {"range", 2.6}}));
    OnWall(scene, "heads_portrait", W::South, 14, 6, U + 1.7f, 0.6f, 0.8f, 0.03f, 0.16f, 0.12f, 0.1f);
    Prop(scene, "heads_papers", 14.1f, U + 0.785f, 9.1f, 15, "Plane", 0.3f, 0, 0.22f, 0.6f, 0.58f, 0.5f);
    // hole room: crates in a corner, a chair on its side, webs
    Prop(scene, "hole_crate_1", 17.45f, U + 0.3f, 11.5f, 0, nullptr, 0.7f, 0.6f, 0.6f, 0.36f, 0.27f, 0.17f,
         true);
    Prop(scene, "hole_crate_2", 17.5f, U + 0.83f, 11.45f, 15, nullptr, 0.5f, 0.45f, 0.5f, 0.3f, 0.22f, 0.14f);
    ordered_json& chair = Prop(scene, "hole_chair", 20.9f, U + 0.21f, 10.0f, 0, nullptr, 0.42f, 0.42f, 0.42f,
                               wood[0], wood[1], wood[2]);
    chair["transform"]["rotation"] = Vec(0, 35, 80);
    Cobweb(scene, "hole_web_1", "hole_room", W::East, 12, 22);
    Cobweb(scene, "hole_web_2", "hole_room", W::West, 6, 17);
    // the nuns' corridor: a cross, a candle on a small table, a portrait of a sister
    Cross(scene, "nuns_cross", 22.12f, U + 1.8f, 14, W::West, 0.45f);
    Prop(scene, "nuns_table", 22.3f, U + 0.4f, 15.6f, 0, nullptr, 0.4f, 0.8f, 0.6f, wood[0], wood[1], wood[2],
         true);
    Candle(scene, "nuns_candle", 22.3f, U + 0.8f, 15.6f, 0.16f, 1.0);
    OnWall(scene, "nuns_portrait", W::West, 8, 22, U + 1.6f, 0.7f, 0.9f, 0.03f, 0.14f, 0.11f, 0.1f);
    // the nuns' room: the cross over the radio, a kneeler before it, a wardrobe
    Cross(scene, "nunroom_cross", 28.5f, U + 1.9f, 21.88f, W::North, 0.6f);
    Prop(scene, "nunroom_kneeler", 28.5f, U + 0.12f, 20.55f, 0, nullptr, 0.6f, 0.24f, 0.32f, wood[0], wood[1],
         wood[2], true);
    Prop(scene, "nunroom_kneeler_rest", 28.5f, U + 0.6f, 20.8f, 0, nullptr, 0.6f, 0.08f, 0.22f, wood[0],
         wood[1], wood[2]);
    ApplySurface(Prop(scene, "nunroom_wardrobe", 28, U + 1.0f, 14.33f, 0, nullptr, 1.2f, 2.0f, 0.55f, 0.26f,
                      0.18f, 0.12f, true),
                 kWood);
    // the ritual room: the altar's black cloth, a great cross behind it, candles on the floor round
    // the pray zone, bones, blood on the wall
    Prop(scene, "ritual_cloth", 31.2f, U + 0.915f, 10, 0, nullptr, 0.9f, 0.03f, 2.1f, 0.06f, 0.02f, 0.02f);
    Cross(scene, "ritual_cross", 31.88f, U + 1.9f, 10, W::East, 1.3f, true);
    const float ring[][2] = {{28.6f, 8.6f}, {28.2f, 10.0f}, {28.6f, 11.4f}, {29.9f, 11.9f}, {29.9f, 8.1f}};
    for (int i = 0; i < 5; ++i)
        Candle(scene, "ritual_floor_candle_" + std::to_string(i + 1), ring[i][0], U, ring[i][1],
               0.12f + 0.04f * static_cast<float>(i % 3), i == 1 ? 1.1 : 0);
    const float bones[][4] = {
        {30.4f, 11.9f, 30, 0.42f}, {30.6f, 12.2f, 110, 0.36f}, {26.4f, 7.0f, 75, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        ordered_json& bone =
            Prop(scene, "ritual_bone_" + std::to_string(i + 1), bones[i][0], U + 0.03f, bones[i][1],
                 bones[i][2], "Capsule", 0.06f, bones[i][3], 0.06f, 0.8f, 0.77f, 0.68f);
        bone["transform"]["rotation"] = Vec(90, bones[i][2], 0);
    }
    Prop(scene, "ritual_skull", 30.2f, U + 0.09f, 12.4f, 40, "Sphere", 0.17f, 0.18f, 0.2f, 0.82f, 0.78f,
         0.7f);
    WallBlood(scene, "ritual_smear", W::East, 11.6f, 32, U + 1.2f, 0.7f, 1.1f);
    Cobweb(scene, "ritual_web", "ritual_room", W::South, 32, 6);
}

// Outside the exit: the yard the escape shot runs across, its path and one street lamp.
void Outside(Scene& scene) {
    ApplySurface(Prop(scene, "yard", 60, -0.02f, 5, 0, "Plane", 30, 0, 40, 0.2f, 0.2f, 0.19f), kPlaster);
    Prop(scene, "yard_path", 52.5f, -0.01f, 5.8f, 0, "Plane", 15, 0, 1.8f, 0.28f, 0.26f, 0.24f);
    Prop(scene, "yard_lamp_post", 50, 2.0f, 8.6f, 0, "Cylinder", 0.1f, 4.0f, 0.1f, 0.15f, 0.15f, 0.16f);
    ordered_json& head =
        Prop(scene, "yard_lamp", 50, 4.05f, 8.4f, 0, nullptr, 0.3f, 0.12f, 0.5f, 0.1f, 0.1f, 0.1f);
    head["components"][0]["fields"]["emission"] = Vec(0.9f, 0.65f, 0.35f);
    scene.Add({.id = "yard_lamp_light", .name = "Light", .at = {50, 3.8f, 8.2f}})["components"].push_back(
        Component("Light",
                  {{"type", "Point"}, {"color", Vec(1.0f, 0.7f, 0.42f)}, {"intensity", 2.8}, {"range", 10}}));
    // the lamp over the door, outside, so the school's face shows against the night
    ordered_json& doorLamp = Prop(scene, "exit_outside_lamp", kExitX + 0.18f, 2.75f, kExitZ, 0, nullptr,
                                  0.16f, 0.2f, 0.3f, 0.1f, 0.1f, 0.1f);
    doorLamp["components"][0]["fields"]["emission"] = Vec(0.8f, 0.75f, 0.6f);
    doorLamp["components"].push_back(Component(
        "Light", {{"type", "Point"}, {"color", Vec(0.9f, 0.85f, 0.7f)}, {"intensity", 1.8}, {"range", 6}}));
    for (int i = 0; i < 2; ++i)
        Prop(scene, "yard_gate_post_" + std::to_string(i + 1), 58, 0.9f, i == 0 ? 3.6f : 8.0f, 0, nullptr,
             0.3f, 1.8f, 0.3f, 0.3f, 0.28f, 0.26f);
}

// The two endings: the camera of the escape shot, and the game-over scene in the ritual room that
// stays off until the last capture. The laundry door is the ritual room's closet, shut all game.
void Cinematics(Scene& scene) {
    ordered_json& cam = scene.Add({.id = "cinematic_camera",
                                   .name = "cinematic_camera",
                                   .at = {kEscapeStartX, kEscapeStartY, kEscapeStartZ},
                                   .yaw = kEscapeStartYaw});
    ordered_json camera = Component("Camera", {{"fieldOfView", 62},
                                               {"nearClipPlane", 0.05},
                                               {"farClipPlane", 80},
                                               {"depth", -1},
                                               {"fog", false},
                                               {"clearColor", Vec(0.01f, 0.012f, 0.02f)}});
    camera["enabled"] = false;
    cam["components"].push_back(camera);
    cam["components"].push_back(Component("CinematicaCameraAnimationEvents"));

    // the closet door, hinged at its west edge, shut at yaw 0; a dark hollow behind it
    ordered_json& hollow = scene.Add(
        {.id = "laundry_hollow",
         .name = "Closet",
         .at = {kLaundryHingeX + kLaundryWidth / 2, kFloor2 + kDoorHeight / 2 - 0.05f, kLaundryZ + 0.025f}});
    hollow["components"].push_back(
        Mesh({.size = {kLaundryWidth, kDoorHeight - 0.1f, 0.01f}, .color = {0.01f, 0.01f, 0.01f}}));
    ordered_json& door = scene.Add(
        {.id = "laundryDoor", .name = "laundryDoor", .at = {kLaundryHingeX, kFloor2, kLaundryZ - 0.03f}});
    ordered_json& leaf = scene.Add({.id = "laundryDoor_leaf",
                                    .name = "Leaf",
                                    .at = {kLaundryWidth / 2, kDoorHeight / 2 - 0.05f, 0},
                                    .parent = "laundryDoor"});
    leaf["components"].push_back(Textured(
        Mesh({.size = {kLaundryWidth - 0.02f, kDoorHeight - 0.12f, 0.04f}, .color = {0.3f, 0.24f, 0.2f}}),
        kWood));
    scene
        .Add({.id = "laundryDoor_knob",
              .name = "Knob",
              .at = {kLaundryWidth - 0.1f, 1.0f, -0.04f},
              .parent = "laundryDoor"})["components"]
        .push_back(Mesh({.mesh = "Sphere", .size = {0.05f, 0.05f, 0.05f}, .color = {0.5f, 0.45f, 0.3f}}));
    (void)door;

    ordered_json& set = scene.Add({.id = "game_over_scene", .name = "game_over_scene"});
    set["active"] = false;
    set["components"].push_back(Component("LaundryAnimationEvents"));
    ordered_json& carrier = scene.Add({.id = "gameover1AnimationParent",
                                       .name = "gameover1AnimationParent",
                                       .at = {kLyingX, kFloor2 + 0.8f, kLyingZ},
                                       .parent = "game_over_scene"});
    carrier["transform"]["rotation"] = Vec(-115, 220, 0);
    carrier["components"].push_back(Component("LaundryAnimationEvents"));  // its clip calls them too
    ordered_json& nunPoint = scene.Add({.id = "nunPositionInGameOver01",
                                        .name = "nunPositionInGameOver01",
                                        .at = {kNunOverX, kFloor2 + 0.86f, kNunOverZ},
                                        .yaw = kNunOverYaw,
                                        .parent = "game_over_scene"});
    nunPoint.erase("components");
    // the lamp over the child, swinging on its cord
    ordered_json& pivot = scene.Add({.id = "swing_lamp",
                                     .name = "swing_lamp",
                                     .at = {kSwingLampX, kFloor2 + kRoomHeight - 0.02f, kSwingLampZ},
                                     .parent = "game_over_scene"});
    (void)pivot;
    scene
        .Add({.id = "swing_lamp_cord",
              .name = "Cord",
              .at = {0, -0.6f, 0},
              .parent = "swing_lamp"})["components"]
        .push_back(Mesh({.mesh = "Cylinder", .size = {0.015f, 1.2f, 0.015f}, .color = {0.1f, 0.1f, 0.1f}}));
    ordered_json shade =
        Mesh({.mesh = "Cylinder", .size = {0.34f, 0.2f, 0.34f}, .color = {0.12f, 0.12f, 0.1f}});
    shade["fields"]["emission"] = Vec(0.9f, 0.7f, 0.45f);
    scene
        .Add({.id = "swing_lamp_shade",
              .name = "Shade",
              .at = {0, -1.28f, 0},
              .parent = "swing_lamp"})["components"]
        .push_back(shade);
    scene
        .Add({.id = "swing_lamp_light",
              .name = "Light",
              .at = {0, -1.45f, 0},
              .parent = "swing_lamp"})["components"]
        .push_back(Component(
            "Light",
            {{"type", "Point"}, {"color", Vec(1.0f, 0.72f, 0.45f)}, {"intensity", 2.6}, {"range", 6}}));
    // the mask that turns up when the Nun's comes off, hanging in the dark before her
    ordered_json& mask = scene.Add({.id = "GameOverMask",
                                    .name = "GameOverMask",
                                    .at = {28.9f, kFloor2 + 1.8f, 11.6f},
                                    .yaw = 200,
                                    .parent = "game_over_scene"});
    mask["active"] = false;
    mask["components"].push_back(
        Mesh({.mesh = "Sphere", .size = {0.2f, 0.26f, 0.08f}, .color = {0.85f, 0.82f, 0.76f}}));
    for (int i = 0; i < 2; ++i)
        scene
            .Add({.id = "GameOverMask_eye_" + std::to_string(i + 1),
                  .name = "Eye",
                  .at = {i == 0 ? -0.045f : 0.045f, 0.03f, 0.035f},
                  .parent = "GameOverMask"})["components"]
            .push_back(Mesh({.mesh = "Sphere", .size = {0.04f, 0.03f, 0.02f}, .color = {0, 0, 0}}));
}

// Every object that plays a clip of WorldClips gets an Animation holding its clips; nothing plays
// until game code asks.
void ClipPlayers(Scene& scene) {
    for (ordered_json& object : scene.objects_) {
        ordered_json clips = ordered_json::array();
        std::string first;
        for (const WorldClip& clip : WorldClips()) {
            if (clip.object != object["id"]) continue;
            if (first.empty()) first = clip.name;
            clips.push_back({{"name", clip.name}, {"file", clip.file}});
        }
        if (clips.empty()) continue;
        object["components"].push_back(
            Component("Animation", {{"clips", clips}, {"clip", first}, {"playAutomatically", false}}));
    }
}

void Managers(Scene& scene) {
    ordered_json& school = scene.Add({.id = "school", .name = "School"});
    ordered_json positions;
    positions["ritualPositions"] = ordered_json::array();
    for (int i = 0; i < 3; ++i)
        positions["ritualPositions"].push_back(
            {{"position", {{"object", "RitualPosition_" + std::to_string(i + 1)}}}});
    school["components"].push_back(Component("ProgressManager"));
    school["components"].push_back(Component("PositionsController", positions));
    ordered_json& cam = scene.Add(
        {.id = "main_camera", .name = "Main camera", .at = {kSpawnX, 1.35f, kSpawnZ}, .yaw = kSpawnYaw});
    cam["tag"] = "MainCamera";
    cam["components"].push_back(Component("Camera", {{"fieldOfView", 62},
                                                     {"nearClipPlane", 0.05},
                                                     {"farClipPlane", 30},
                                                     {"clearColor", Vec(0.01f, 0.012f, 0.02f)}}));
}

ordered_json Settings() {
    ordered_json s;
    s["render"] = {{"ambientLight", Vec(0.045f, 0.05f, 0.068f)},
                   {"fog", true},
                   {"fogMode", "ExponentialSquared"},
                   {"fogColor", Vec(0.01f, 0.012f, 0.02f)},
                   {"fogDensity", 0.075}};
    s["navigation"] = {{"agentRadius", 0.3}, {"agentHeight", 1.8}, {"agentClimb", 0.35},
                       {"agentSlope", 45},   {"cellSize", 0.1},    {"tileSize", 64}};
    return s;
}

std::map<std::string, ordered_json> Prefabs() {
    std::map<std::string, ordered_json> prefabs;
    // a locker the child hides in: body, a door leaf on a hinge, the hiding volume, the camera point
    // inside and the Nun's standing point in front
    prefabs["school_locker"] = Prefab({
        Obj("root", "Locker", nullptr, "", {}),
        Obj("back", "Back", Vec(0, 0.95f, -0.27f), "root",
            {Mesh({.size = {0.7f, 1.9f, 0.04f}, .color = {0.32f, 0.38f, 0.42f}}),
             Component("BoxCollider", {{"size", Vec(0.7f, 1.9f, 0.04f)}})}),
        Obj("side_l", "Side", Vec(-0.34f, 0.95f, 0), "root",
            {Mesh({.size = {0.03f, 1.9f, 0.56f}, .color = {0.32f, 0.38f, 0.42f}}),
             Component("BoxCollider", {{"size", Vec(0.03f, 1.9f, 0.56f)}})}),
        Obj("side_r", "Side", Vec(0.34f, 0.95f, 0), "root",
            {Mesh({.size = {0.03f, 1.9f, 0.56f}, .color = {0.32f, 0.38f, 0.42f}}),
             Component("BoxCollider", {{"size", Vec(0.03f, 1.9f, 0.56f)}})}),
        Obj("top", "Top", Vec(0, 1.91f, 0), "root",
            {Mesh({.size = {0.7f, 0.03f, 0.56f}, .color = {0.32f, 0.38f, 0.42f}})}),
        Obj("shelf", "Shelf", Vec(0, 0.95f, 0), "root",
            {Mesh({.size = {0.64f, 0.02f, 0.5f}, .color = {0.3f, 0.35f, 0.38f}})}),
        Obj("hinge", "Door", Vec(-0.33f, 0.95f, 0.28f), "root", {}),
        Obj("leaf", "Leaf", Vec(0.33f, 0, 0), "hinge",
            {Mesh({.size = {0.66f, 1.86f, 0.02f}, .color = {0.36f, 0.42f, 0.46f}}),
             Component("BoxCollider", {{"size", Vec(0.66f, 1.86f, 0.03f)}})}),
        Obj("vents", "Vents", Vec(0.33f, 0.65f, 0.012f), "hinge",
            {Mesh({.size = {0.4f, 0.12f, 0.005f}, .color = {0.08f, 0.08f, 0.1f}})}),
        Obj("hide", "HiddenTrigger", Vec(0, 0.95f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.6f, 1.8f, 0.5f)}})}),
        Obj("cam", "camPosition", Vec(0, 1.35f, 0.05f), "root", {}),
        Obj("nun_point", "OpenPosition", Vec(0, 0, 0.9f), "root", {}),
    });
    for (ordered_json& part : prefabs["school_locker"]["objects"])
        if (part.contains("components") && part["components"][0]["type"] == "MeshRenderer")
            part["components"][0] = Textured(part["components"][0], kMetal);
    prefabs["school_locker"]["objects"][9]["layer"] = 14;
    prefabs["school_locker"]["objects"][9]["tag"] = "Touchable";
    prefabs["school_locker"]["objects"][11]["transform"]["rotation"] = Vec(0, 180, 0);
    // a bed to hide under: frame, mattress, the quick hiding volume beneath and its points
    prefabs["school_bed"] = Prefab({
        Obj("root", "Bed", nullptr, "", {}),
        Obj("frame", "Frame", Vec(0, 0.45f, 0), "root",
            {Mesh({.size = {0.95f, 0.08f, 2.0f}, .color = {0.25f, 0.25f, 0.27f}}),
             Component("BoxCollider", {{"size", Vec(0.95f, 0.08f, 2.0f)}})}),
        Obj("mattress", "Mattress", Vec(0, 0.55f, 0), "root",
            {Mesh({.size = {0.9f, 0.14f, 1.95f}, .color = {0.62f, 0.6f, 0.55f}})}),
        Obj("head", "Headboard", Vec(0, 0.7f, -0.98f), "root",
            {Mesh({.size = {0.95f, 0.7f, 0.05f}, .color = {0.25f, 0.25f, 0.27f}}),
             Component("BoxCollider", {{"size", Vec(0.95f, 0.7f, 0.05f)}})}),
        Obj("hide", "FastHide", Vec(0, 0.2f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.9f, 0.4f, 1.9f)}})}),
        Obj("cam", "camPosition", Vec(0, 0.22f, 0.6f), "root", {}),
        Obj("body", "nunPositionDiscover", Vec(0, 0.1f, 0), "root", {}),
    });
    prefabs["school_bed"]["objects"][4]["layer"] = 14;
    prefabs["school_bed"]["objects"][4]["tag"] = "Touchable";
    // a toilet: bowl and tank; items lie on the tank's lid
    prefabs["school_toilet"] = Prefab({
        Obj("root", "Toilet", nullptr, "", {}),
        Obj("bowl", "Bowl", Vec(0, 0.2f, 0.15f), "root",
            {Mesh({.mesh = "Cylinder", .size = {0.4f, 0.4f, 0.55f}, .color = {0.82f, 0.82f, 0.8f}}),
             Component("BoxCollider", {{"size", Vec(0.4f, 0.4f, 0.55f)}})}),
        Obj("tank", "Tank", Vec(0, 0.55f, -0.12f), "root",
            {Mesh({.size = {0.45f, 0.42f, 0.2f}, .color = {0.8f, 0.8f, 0.78f}}),
             Component("BoxCollider", {{"size", Vec(0.45f, 0.42f, 0.2f)}})}),
        Obj("partition", "Partition", Vec(0.65f, 1.0f, 0.5f), "root",
            {Mesh({.size = {0.04f, 2.0f, 1.2f}, .color = {0.45f, 0.5f, 0.5f}}),
             Component("BoxCollider", {{"size", Vec(0.04f, 2.0f, 1.2f)}})}),
    });
    // a school desk with its chair
    prefabs["school_desk"] = Prefab({
        Obj("root", "Desk", nullptr, "", {}),
        Obj("top", "Top", Vec(0, 0.72f, 0), "root",
            {Textured(Mesh({.size = {1.1f, 0.04f, 0.55f}, .color = {0.45f, 0.32f, 0.2f}}), kWood),
             Component("BoxCollider", {{"size", Vec(1.1f, 0.04f, 0.55f)}})}),
        Obj("legs", "Legs", Vec(0, 0.35f, 0), "root",
            {Mesh({.size = {1.0f, 0.7f, 0.04f}, .color = {0.2f, 0.2f, 0.22f}}),
             Component("BoxCollider", {{"size", Vec(1.0f, 0.7f, 0.04f)}})}),
        Obj("chair", "Chair", Vec(0, 0.22f, -0.55f), "root",
            {Textured(Mesh({.size = {0.4f, 0.44f, 0.4f}, .color = {0.3f, 0.22f, 0.14f}}), kWood),
             Component("BoxCollider", {{"size", Vec(0.4f, 0.44f, 0.4f)}})}),
        Obj("hide", "FastHide", Vec(0, 0.3f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.9f, 0.55f, 0.45f)}})}),
    });
    prefabs["school_desk"]["objects"][4]["layer"] = 14;
    AddOpenablePrefabParts(prefabs);
    // lamps: a shade that glows and the light under it
    for (const bool warm : {true, false}) {
        const ordered_json color = warm ? Vec(1.0f, 0.77f, 0.5f) : Vec(0.62f, 0.78f, 1.0f);
        ordered_json shade = Mesh({.size = {0.5f, 0.06f, 0.5f}, .color = {0.1f, 0.1f, 0.1f}});
        shade["fields"]["emission"] = warm ? Vec(0.9f, 0.65f, 0.35f) : Vec(0.55f, 0.7f, 0.9f);
        ordered_json light = Component(
            "Light", {{"type", "Point"}, {"color", color}, {"intensity", warm ? 3.0 : 2.5}, {"range", 6.5}});
        prefabs[warm ? "school_lamp_warm" : "school_lamp_cold"] = Prefab({
            Obj("root", "Lamp", nullptr, "", {shade}),
            Obj("light", "Light", Vec(0, -0.25f, 0), "root", {light}),
        });
        if (!warm)  // the same tube, failing
            prefabs["school_lamp_failing"] = Prefab({
                Obj("root", "Lamp", nullptr, "", {shade, Component("LampFlicker")}),
                Obj("light", "Light", Vec(0, -0.25f, 0), "root", {light}),
            });
    }
    return prefabs;
}

ordered_json BuildScene() {
    Scene scene;
    Managers(scene);
    for (const Room& room : Rooms())
        Room3d(scene, room);
    Stairs(scene);
    for (const Room& room : Rooms())
        Lamp(scene, room);
    for (const Room& room : Rooms())
        if (!room.place.empty()) Place(scene, room);
    for (const Opening& o : Openings())
        OpeningObjects(scene, o);
    for (const Furniture& f : FurnitureTable())
        FurnitureObjects(scene, f);
    PuzzleObjects(scene);
    Cinematics(scene);
    Dressing(scene);
    Outside(scene);
    ClipPlayers(scene);
    AddPlayer(scene);
    AddRigAndHud(scene);
    WireOpenables(scene);
    AddNun(scene);
    AddEndings(scene);
    ordered_json doc;
    doc["settings"] = Settings();
    doc["objects"] = std::move(scene.objects_);
    return doc;
}

// The check of the dealing: with the items dealt one after another into distinct containers, an
// item still finds a free fitting container whatever the earlier draws were when it fits at least
// as many containers as there are items.
bool CheckDealing(std::ostream& out) {
    std::vector<std::string> containers;
    for (const Furniture& f : FurnitureTable())
        if (!f.container.empty()) containers.push_back(f.container);
    bool ok = containers.size() == 26;
    if (!ok) out << "schoolgen: " << containers.size() << " containers, 26 expected\n";
    for (const Item& item : Items()) {
        std::size_t n = 0;
        for (const std::string& c : containers)
            n += Fits(c, item) ? 1 : 0;
        if (n < Items().size()) {
            out << "schoolgen: " << item.name << " fits only " << n << " containers\n";
            ok = false;
        }
    }
    return ok;
}

std::string Dump(const ordered_json& j) {
    // one object per line keeps the committed file readable and its diffs small
    std::string s = "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        if (!first) s += ",\n";
        first = false;
        if (key == "objects") {
            s += "  \"objects\": [\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                s += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            s += "  ]";
        } else {
            s += "  \"" + key + "\": " + value.dump();
        }
    }
    return s + "\n}\n";
}

std::string DealingTable() {
    std::ostringstream s;
    s << "| container | slots (item names) |\n|---|---|\n";
    for (const Furniture& f : FurnitureTable()) {
        if (f.container.empty()) continue;
        s << "| " << f.container << " (" << f.room << ") |";
        for (const Item& item : Items())
            if (Fits(f.container, item)) s << " " << item.name;
        s << " |\n";
    }
    return s.str();
}

}  // namespace
}  // namespace schoolgen

int main(int argc, char** argv) {
    using namespace schoolgen;
    std::filesystem::path content;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--check")
            check = true;
        else if (a == "--dealing") {
            std::cout << DealingTable();
            return 0;
        } else {
            std::cerr << "usage: schoolgen --content DIR [--check] | --dealing\n";
            return 2;
        }
    }
    if (content.empty()) {
        std::cerr << "usage: schoolgen --content DIR [--check]\n";
        return 2;
    }
    if (!CheckDealing(std::cerr)) return 1;
    std::map<std::filesystem::path, std::string> files;
    files[content / "scenes" / "school.json"] = Dump(BuildScene());
    for (const auto& [name, prefab] : Prefabs())
        files[content / "prefabs" / (name + ".json")] = Dump(prefab);
    for (const auto& [name, file] : NunFiles())
        files[content / name] = Dump(file);
    for (const auto& [name, file] : RigFiles())
        files[content / name] = Dump(file);
    for (const auto& [name, file] : WorldClipFiles())
        files[content / name] = Dump(file);
    bool same = true;
    for (const auto& [path, text] : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) continue;
        if (check) {
            std::cerr << "schoolgen: " << path.string() << " differs from what the tables make\n";
            same = false;
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    if (!check) {
        std::vector<MapRoom> rooms;
        for (const Room& r : Rooms())
            rooms.push_back({r.floor, r.rect.x0, r.rect.z0, r.rect.x1, r.rect.z1,
                             r.place.empty() ? r.id : r.place, r.gated});
        std::vector<MapMark> marks;
        for (const Opening& o : Openings())
            marks.push_back({o.floor, o.x, o.z, o.id, static_cast<int>(o.kind)});
        for (const Furniture& f : FurnitureTable()) {
            const Room* room = RoomById(f.room);
            const bool interesting = !f.container.empty() || f.prefab == "school_bed" || f.name == f.id;
            if (interesting) marks.push_back({room->floor, f.x, f.z, f.id, f.container.empty() ? 10 : 11});
        }
        marks.push_back({1, 12.3f, 25.2f, "Elevator", 12});
        marks.push_back({0, 12.3f, 25.2f, "Elevator", 12});
        marks.push_back({0, 3.6f, 23.8f, "TrapDoor", 12});
        marks.push_back({1, 30, 10, "PrayZone", 12});
        marks.push_back({1, 19.5f, 8.5f, "Hole", 12});
        marks.push_back({0, 16.5f, 5.5f, "Chain", 12});
        marks.push_back({0, kSpawnX, kSpawnZ, "PlayerStart", 12});
        marks.push_back({0, 21.2f, 12.6f, "Stairs (foot, up to the north)", 12});
        marks.push_back({1, 21.2f, 20.2f, "Stairs (top)", 12});
        marks.push_back({1, 3.6f, 23.8f, "TrapDoor (from below)", 12});
        WriteTopView(content / "school" / "map.png", rooms, marks);
    }
    return same ? 0 : 1;
}
