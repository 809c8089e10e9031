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
        {"kitchen_small", "KITCHEN_SMALL", "LOOK_ROOM", false, 0, {9, 20, 17, 26}, 3, true, true, {}, {}},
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
        {"classroom2", "CLASSROOM2", "LOOK_ROOM", false, 1, {11.5f, 16, 17, 26}, 3, true, true, {}, {}},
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
    box("start_wardrobe", "Wardrobe", "start_room", 0.45f, 24.5f, 0, 0.7f, 2.0f, 1.4f, 0.28f, 0.2f, 0.14f);
    // kitchens
    box("kitchen_counter", "Kitchen counter", "kitchen_big", 12.5f, 19.45f, 0, 6.0f, 0.9f, 0.7f, 0.5f, 0.5f,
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
    box("sink", "Sink", "kitchen_small", 10, 21, 0, 1.0f, 0.9f, 0.6f, 0.6f, 0.62f, 0.64f);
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
          bool walkable, int layer) {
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
    int n = 0;
    for (const Rect& p : pieces) {
        const std::string pieceId = pieces.size() == 1 ? id : id + "_" + std::to_string(n++);
        ordered_json& o =
            scene.Solid(pieceId, name, (p.x0 + p.x1) / 2, (y0 + y1) / 2, (p.z0 + p.z1) / 2, p.x1 - p.x0,
                        y1 - y0, p.z1 - p.z0, color[0], color[1], color[2], walkable);
        ApplySurface(o, surface);
        if (walkable) o["tag"] = "Floor";
        if (layer != 0) o["layer"] = layer;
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
    auto piece = [&](float s0, float s1, float b, float t) {
        if (s1 - s0 < 0.01f || t - b < 0.01f) return;
        const float mid = (s0 + s1) / 2, len = s1 - s0;
        const std::string id = scene.Unique("wall_" + room.id);
        ordered_json& wall = alongX ? scene.Solid(id, "Wall", mid, y0 + (b + t) / 2, across, len, t - b,
                                                  kWallHalf, pal.wall[0], pal.wall[1], pal.wall[2])
                                    : scene.Solid(id, "Wall", across, y0 + (b + t) / 2, mid, kWallHalf, t - b,
                                                  len, pal.wall[0], pal.wall[1], pal.wall[2]);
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
        piece(s0, s1, top, h);
        cursor = s1;
    }
    piece(cursor, a1, 0, h);
}

void Room3d(Scene& scene, const Room& room) {
    const Palette pal = PaletteOf(room);
    const Rect r = room.rect;
    const float y = FloorY(room.floor);
    Slab(scene, "floor_" + room.id, "Floor", r, room.floorHoles, y - (room.floor == 0 ? 0.2f : 0.1f), y,
         pal.floor, pal.floorSurface, true, 0);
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
    return std::nullopt;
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
        ordered_json& lamp =
            scene.Add(scene.Unique("lamp_" + room.id), room.warmLight ? "Lamp warm" : "Lamp cold", x, 0, z);
        lamp.erase("components");
        lamp["prefab"] = room.warmLight ? "school_lamp_warm" : "school_lamp_cold";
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
    ordered_json& centre = scene.Add("place_" + room.id, room.place, mx, y, mz);
    centre["components"].push_back(Component("PositionBehaviour", fields));
    // two more markers towards the corners, where the Nun looks around
    const float ix = std::min(1.2f, (r.x1 - r.x0) / 4), iz = std::min(1.2f, (r.z1 - r.z0) / 4);
    const float corners[2][2] = {{r.x0 + ix + 0.3f, r.z0 + iz + 0.3f}, {r.x1 - ix - 0.3f, r.z1 - iz - 0.3f}};
    for (int i = 0; i < 2; ++i) {
        float px = corners[i][0], pz = corners[i][1];
        if (room.id.starts_with("stairs_zone")) px = 18.6f;
        ordered_json& m = scene.Add("place_" + room.id + "_" + std::to_string(i + 1), room.place, px, y, pz);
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
    ordered_json& vp = scene.Add("viewpoint_" + room.id, lower, vx, y + 1.5f, vz);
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
            ordered_json& hinge = scene.Add(o.id, o.id, hx, y, hz, yaw);
            hinge["tag"] = "Touchable";
            if (!o.doorId.empty()) hinge["name"] = o.id + " (id " + o.doorId + ")";
            ordered_json& leaf = scene.Add(o.id + "_leaf", "Leaf", o.width / 2, kDoorHeight / 2, 0, 0, o.id);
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
                scene.Add(o.id + "_nun_" + (side == 0 ? "a" : "b"), "OpenPosition", px, y, pz, face);
            }
            if (o.id == "CodeDoor") {
                ordered_json& pad =
                    scene.Add("Keypad", "Keypad", alongX ? o.x + o.width / 2 + 0.3f : o.x - 0.12f, y + 1.3f,
                              alongX ? o.z - 0.12f : o.z + o.width / 2 + 0.3f, yaw);
                pad["components"].push_back(Mesh(0.2f, 0.28f, 0.04f, 0.15f, 0.16f, 0.18f));
                pad["components"].push_back(Component("BoxCollider", {{"size", Vec(0.2f, 0.28f, 0.06f)}}));
                pad["tag"] = "Touchable";
                for (int k = 0; k < 12; ++k) {
                    const int number = k < 10 ? k : (k == 10 ? -1 : -2);
                    ordered_json& key =
                        scene.Add("Keypad_key_" + std::to_string(k), "key " + std::to_string(number),
                                  -0.06f + 0.06f * static_cast<float>(k % 3),
                                  0.07f - 0.045f * static_cast<float>(k / 3), -0.025f, 0, "Keypad");
                    key["components"].push_back(Mesh(0.04f, 0.03f, 0.01f, 0.6f, 0.6f, 0.55f));
                    key["tag"] = "Touchable";
                }
            }
            break;
        }
        case OpeningKind::Shutter:
        case OpeningKind::Exit: {
            ordered_json& s = scene.Solid(o.id, o.id, o.x, y + kDoorHeight / 2, o.z, alongX ? o.width : 0.08f,
                                          kDoorHeight, alongX ? 0.08f : o.width, 0.3f, 0.32f, 0.34f, false);
            s["tag"] = "Touchable";
            if (o.kind == OpeningKind::Shutter) {
                ordered_json& button = scene.Add("EntranceShutterButton", "EntranceShutterButton",
                                                 o.x - 0.12f, y + 1.2f, o.z + o.width / 2 + 0.35f, 270);
                button["components"].push_back(Mesh(0.12f, 0.2f, 0.06f, 0.7f, 0.1f, 0.05f));
                button["components"].push_back(Component("BoxCollider", {{"size", Vec(0.12f, 0.2f, 0.08f)}}));
                button["tag"] = "Touchable";
            } else {
                s["components"][0]["fields"]["color"] = Vec(0.32f, 0.2f, 0.12f);
                ordered_json& lock =
                    scene.Add("ExitLock", "ExitLock", o.x - 0.08f, y + 1.1f, o.z + 0.6f, 270);
                lock["components"].push_back(Mesh(0.12f, 0.18f, 0.06f, 0.7f, 0.6f, 0.2f));
                lock["components"].push_back(Component("BoxCollider", {{"size", Vec(0.12f, 0.18f, 0.08f)}}));
                lock["tag"] = "Touchable";
                ordered_json& sign = scene.Add("exit_sign", "Exit sign", o.x - 0.1f, y + 2.5f, o.z, 270);
                ordered_json mesh = Mesh(0.6f, 0.2f, 0.04f, 0.05f, 0.3f, 0.1f);
                mesh["fields"]["emission"] = Vec(0.1f, 0.9f, 0.3f);
                sign["components"].push_back(mesh);
            }
            break;
        }
        case OpeningKind::Window: {
            ordered_json& pane = scene.Add(o.id, "Window", o.x, y + 1.6f, o.z, yaw);
            pane["tag"] = "Touchable";
            ordered_json mesh = Mesh(o.width, 1.2f, 0.02f, 0.05f, 0.07f, 0.1f);
            mesh["fields"]["emission"] = Vec(0.05f, 0.07f, 0.12f);
            pane["components"].push_back(mesh);
            pane["components"].push_back(Component("BoxCollider", {{"size", Vec(o.width, 1.2f, 0.05f)}}));
            // moonlight falling in
            ordered_json& moon = scene.Add(o.id + "_moon", "Moonlight", 0, 0.3f, 0, 0, o.id);
            moon["components"].push_back(Component("Light", {{"type", "Point"},
                                                             {"color", Vec(0.45f, 0.55f, 0.85f)},
                                                             {"intensity", 0.8},
                                                             {"range", 3.5}}));
            break;
        }
        case OpeningKind::Crawl: {
            // a trigger in the low gap tells crouching apart from walking into a wall
            ordered_json& c = scene.Add(o.id, "CrawlEntrance", o.x, y + 0.4f, o.z, yaw);
            c["tag"] = "CrawlEntrance";
            c["components"].push_back(
                Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(o.width, 0.8f, 0.4f)}}));
            break;
        }
        case OpeningKind::Hidden:
            scene.Add(o.id, "HiddenEntrance", o.x, y, o.z, yaw);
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
    if (wooden.contains(f.name) || f.id.starts_with("KITCHEN_SELF") || f.id == "MagicLibraryBlocker")
        return &kWood;
    if (metal.contains(f.name) || f.id == "FRIDGE" || f.id == "StrongBox") return &kMetal;
    return nullptr;
}

void FurnitureObjects(Scene& scene, const Furniture& f) {
    const Room* room = RoomById(f.room);
    const float y = FloorY(room->floor);
    if (!f.prefab.empty()) {
        if (f.container.empty()) {
            ordered_json& o = scene.Add(f.id, f.name, f.x, y, f.z, f.yaw);
            o.erase("components");
            o["prefab"] = f.prefab;
            return;
        }
        ordered_json& holder = scene.Add(f.id, f.name, f.x, y, f.z, f.yaw);
        holder["components"].push_back(Component(
            "BoxCollider",
            {{"center", Vec(0, 0.1f, 0)}, {"size", Vec(0.05f, 0.05f, 0.05f)}, {"isTrigger", true}}));
        ordered_json& body = scene.Add(f.id + "_body", f.prefab, 0, 0, 0, 0, f.id);
        body.erase("components");
        body["prefab"] = f.prefab;
    } else {
        const float lift = SurfaceOf(f) == &kBlackboard ? kBoardFoot : 0.0f;
        ordered_json& o = scene.Add(f.id, f.name, f.x, y + lift + f.sy / 2, f.z, f.yaw);
        const bool flat = f.sy < 0.05f;
        o["components"].push_back(Mesh(f.sx, f.sy, f.sz, f.r, f.g, f.b));
        if (const Surface* surface = SurfaceOf(f)) ApplySurface(o, *surface);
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
        ordered_json& slot = scene.Add(
            f.id + "_slot_" + std::to_string(i), "slot_" + std::to_string(i) + "_" + item.name, off,
            f.prefab.empty() ? localY - f.sy * 0.5f + 0.01f : localY + 0.12f * static_cast<float>(i / 5), 0,
            0, f.id);
        slot.erase("components");
        ++i;
    }
}

void Stairs(Scene& scene) {
    const float len = kRamp.z1 - kRamp.z0, rise = kFloor2;
    const float w = kRamp.x1 - kRamp.x0, cx = (kRamp.x0 + kRamp.x1) / 2, cz = (kRamp.z0 + kRamp.z1) / 2;
    ordered_json& nav = scene.Add("stairs_nav", "Stairs", cx, 0, cz);
    nav["tag"] = "Floor";
    nav["components"].push_back(Component("NavMeshSource", {{"shape", "Ramp"}, {"size", Vec(w, rise, len)}}));
    nav["transform"]["position"] = Vec(cx, rise / 2, kRamp.z0 + len / 2);  // the wedge's box centre
    // the walked surface: a tilted slab whose top runs from the ground floor up to the landing
    const float slope = std::atan2(rise, len);
    const float along = std::sqrt(len * len + rise * rise);
    const float t = 0.12f;
    ordered_json& ramp = scene.Add("stairs_ramp", "Stairs", cx, rise / 2 - t / 2 / std::cos(slope), cz);
    ramp["tag"] = "Floor";
    ramp["transform"]["rotation"] = Vec(-slope * 180.0f / 3.14159265f, 0, 0);
    ramp["components"].push_back(Mesh(w, t, along, 0.3f, 0.26f, 0.22f));
    ramp["components"].push_back(Component("BoxCollider", {{"size", Vec(w, t, along)}}));
    // steps drawn on top, so the ramp reads as stairs
    const int steps = 18;
    for (int i = 0; i < steps; ++i) {
        const float z = kRamp.z0 + len * (static_cast<float>(i) + 0.5f) / steps;
        const float top = rise * (static_cast<float>(i) + 1.0f) / steps;
        ordered_json& s = scene.Add(scene.Unique("stair_step"), "Step", cx, top - 0.09f, z);
        s["components"].push_back(Mesh(w, 0.18f, len / steps, 0.36f, 0.3f, 0.25f));
    }
    // a rail wall along the open side of the ramp on the upper floor
    scene.Solid("stairs_rail", "Railing", kRamp.x0 - 0.04f, kFloor2 + 0.5f, (12.2f + kRamp.z1 - 0.4f) / 2,
                0.08f, 1.0f, kRamp.z1 - 0.4f - 12.2f, 0.25f, 0.22f, 0.2f, true);
}

void PuzzleObjects(Scene& scene) {
    // elevator: shaft through both floors in the north-east corner of the small kitchen
    const float ex = 12.3f, ez = 25.2f;
    scene.Solid("ElevatorCage", "ElevatorCage", ex, kFloor2 + 0.05f, ez, 1.3f, 0.1f, 1.3f, 0.25f, 0.25f,
                0.27f, false);
    ordered_json& cageTrigger =
        scene.Add("ElevatorCageTrigger", "ElevatorCageTrigger", ex, kFloor2 + 0.5f, ez, 0, "");
    cageTrigger["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(1.2f, 0.8f, 1.2f)}}));
    cageTrigger["layer"] = 11;
    ordered_json& itemPos =
        scene.Add("ElevatorItemPosition", "ElevatorItemPosition", 0, 0.2f, 0, 0, "ElevatorCage");
    itemPos.erase("components");
    for (int floor = 0; floor < 2; ++floor) {
        const float y = FloorY(floor);
        const std::string suffix = floor == 0 ? "_floor1" : "_floor2";
        ordered_json& shutter = scene.Solid("ElevatorShutter" + suffix, "ElevatorShutter", ex, y + 1.1f,
                                            ez - 0.72f, 1.3f, 2.2f, 0.05f, 0.4f, 0.42f, 0.42f, false);
        shutter["tag"] = "Touchable";
        ordered_json& button =
            scene.Add("ElevatorButton" + suffix, "ElevatorButton", ex + 0.8f, y + 1.2f, ez - 0.75f, 180);
        button["components"].push_back(Mesh(0.1f, 0.16f, 0.04f, 0.8f, 0.7f, 0.2f));
        button["components"].push_back(Component("BoxCollider", {{"size", Vec(0.1f, 0.16f, 0.06f)}}));
        button["tag"] = "Touchable";
        // the shaft's other three sides
        scene.Solid("elevator_shaft_w" + suffix, "Shaft", ex - 0.7f, y + 1.5f, ez, 0.06f, 3.0f, 1.5f, 0.3f,
                    0.3f, 0.3f);
        scene.Solid("elevator_shaft_e" + suffix, "Shaft", ex + 0.7f, y + 1.5f, ez, 0.06f, 3.0f, 1.5f, 0.3f,
                    0.3f, 0.3f);
    }
    scene.Solid("ElevatorBlocker", "ElevatorBlocker", ex, kFloor2 + 1.0f, ez - 0.78f, 1.5f, 0.2f, 0.04f,
                0.45f, 0.32f, 0.18f, false)["tag"] = "Touchable";
    scene.Solid("ElevatorMechanic", "ElevatorMechanic", ex - 1.3f, kFloor2 + 0.6f, 25.7f, 0.6f, 1.2f, 0.5f,
                0.3f, 0.28f, 0.2f)["tag"] = "Touchable";
    ordered_json& needle = scene.Add("ElevatorNeedle", "aguja", ex + 0.8f, kFloor2 + 1.6f, ez - 0.76f, 0);
    needle["components"].push_back(Mesh(0.02f, 0.15f, 0.01f, 0.9f, 0.1f, 0.1f));
    scene.Add("ElevatorHelpNote", "ElevatorHelpNote", ex + 1.2f, kFloor2 + 0.01f, ez - 1.2f)["active"] =
        false;

    // start room: the trap door in the ceiling, nailed shut, and the wind-up doll on the bed
    ordered_json& trap = scene.Add("TrapDoor", "TrapDoor", 3.6f, kRoomHeight + 0.05f, 23.8f);
    trap["tag"] = "Touchable";
    trap["components"].push_back(Mesh(1.2f, 0.06f, 1.6f, 0.34f, 0.24f, 0.15f));
    trap["components"].push_back(Component("BoxCollider", {{"size", Vec(1.2f, 0.06f, 1.6f)}}));
    trap["components"].push_back(Component("Rigidbody", {{"mass", 8}, {"isKinematic", true}}));
    ordered_json& trapTrigger = scene.Add("TrapDoorTrigger", "TrapDoorTrigger", 3.6f, 2.0f, 23.8f);
    trapTrigger["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(1.6f, 2.0f, 2.0f)}}));
    scene.Add("TrapDoorNunEntrance", "NunEntranceTrigger", 3.6f, kFloor2, 23.8f)["active"] = false;
    ordered_json& board =
        scene.Add("TrapDoorBlocker", "TrapDoorBlocker", 3.6f, kRoomHeight - 0.02f, 23.8f, 20);
    board["tag"] = "Touchable";
    board["components"].push_back(Mesh(1.6f, 0.04f, 0.18f, 0.45f, 0.32f, 0.18f));
    board["components"].push_back(Component("BoxCollider", {{"size", Vec(1.6f, 0.04f, 0.18f)}}));
    board["components"].push_back(Component("Rigidbody", {{"mass", 2}, {"isKinematic", true}}));
    for (int i = 0; i < 2; ++i) {
        ordered_json& nail = scene.Add("TrapDoorNail_" + std::to_string(i + 1), "Clavo",
                                       i == 0 ? -0.7f : 0.7f, -0.03f, 0, 0, "TrapDoorBlocker");
        nail["components"].push_back(Mesh(0.03f, 0.03f, 0.03f, 0.6f, 0.6f, 0.62f));
        nail["tag"] = "Touchable";
    }
    for (int i = 0; i < 2; ++i) {
        ordered_json& nail = scene.Add("ElevatorNail_" + std::to_string(i + 1), "Clavo",
                                       i == 0 ? -0.7f : 0.7f, 0, -0.03f, 0, "ElevatorBlocker");
        nail["components"].push_back(Mesh(0.03f, 0.03f, 0.03f, 0.6f, 0.6f, 0.62f));
        nail["tag"] = "Touchable";
    }
    ordered_json& doll = scene.Add("WindUpDoll", "WindUpDoll", 0.75f, 0.62f, 18.0f, 90);
    doll["tag"] = "Takeable";
    doll["components"].push_back(Mesh(0.16f, 0.3f, 0.12f, 0.75f, 0.6f, 0.55f, "Capsule"));
    doll["components"].push_back(Component("BoxCollider", {{"size", Vec(0.16f, 0.3f, 0.12f)}}));
    ordered_json& spawn = scene.Add("PlayerStart", "PlayerStart", kSpawnX, 0, kSpawnZ, kSpawnYaw);
    spawn.erase("components");
    ordered_json& exitTrigger = scene.Add("ExitRoomTrigger", "AnalyticsTrigger EXIT_ROOM", 7.5f, 1, 20);
    exitTrigger["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(3, 2, 1.2f)}}));

    // the ritual room's pray zone and skull points, the hole, the mannequin's hidden items, the chain
    for (int i = 0; i < 2; ++i) {
        ordered_json& candle = scene.Add("ritual_candle_" + std::to_string(i + 1), "Candle", 31.2f,
                                         kFloor2 + 1.0f, i == 0 ? 9.2f : 10.8f);
        ordered_json flame = Mesh(0.05f, 0.18f, 0.05f, 0.8f, 0.75f, 0.6f, "Cylinder");
        flame["fields"]["emission"] = Vec(1.0f, 0.5f, 0.2f);
        candle["components"].push_back(flame);
        candle["components"].push_back(Component(
            "Light",
            {{"type", "Point"}, {"color", Vec(1.0f, 0.35f, 0.15f)}, {"intensity", 1.6}, {"range", 4}}));
    }
    ordered_json& pray = scene.Add("PrayZone", "PrayZone", 30, kFloor2 + 1, 10);
    pray["tag"] = "PrayZone";
    pray["components"].push_back(Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(2, 2, 2.5f)}}));
    for (int i = 0; i < 3; ++i) {
        scene
            .Add("RitualPosition_" + std::to_string(i + 1), "RitualPosition", 31.2f, kFloor2 + 0.92f,
                 9.4f + 0.6f * static_cast<float>(i))
            .erase("components");
    }
    ordered_json& hole =
        scene.Add("Hole", "Hole", 19.5f, kRoomHeight + 0.105f, 8.5f);  // on the ceiling below
    hole["components"].push_back(Mesh(2.0f, 0.02f, 2.0f, 0.0f, 0.0f, 0.0f));
    hole["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(1.9f, 0.5f, 1.9f)}}));
    // the mannequin hangs from its rope; the master key is hidden in it
    ordered_json& rope = scene.Add("ManequinRope", "ManequinRope", 0, 1.45f, 0, 0, "Mannequin");
    rope["tag"] = "Touchable";
    rope["components"].push_back(Mesh(0.03f, 1.2f, 0.03f, 0.6f, 0.55f, 0.4f));
    rope["components"].push_back(Component("BoxCollider", {{"size", Vec(0.1f, 1.2f, 0.1f)}}));
    ordered_json& masterKey = scene.Add("MasterKey", "MasterKey (id 50)", 0, 0, 0.1f, 0, "Mannequin");
    masterKey["tag"] = "Takeable";
    masterKey["active"] = false;
    masterKey["components"].push_back(Mesh(0.12f, 0.02f, 0.04f, 0.8f, 0.65f, 0.2f));
    // the explosive doll's parts that are not dealt: dynamite in the gym, rope in the loft
    const float parts[2][3] = {{28.3f, 0.18f, 17.2f}, {4.6f, kFloor2 + 0.03f, 25.2f}};
    for (int i = 0; i < 2; ++i) {
        ordered_json& item =
            scene.Add(i == 0 ? "Dynamite" : "Rope", i == 0 ? "Dynamite (id 501)" : "Rope (id 502)",
                      parts[i][0], parts[i][1], parts[i][2], 40);
        item["tag"] = "Takeable";
        item["components"].push_back(
            Mesh(0.25f, 0.06f, 0.06f, i == 0 ? 0.7f : 0.6f, i == 0 ? 0.15f : 0.5f, 0.1f));
        item["components"].push_back(Component("BoxCollider", {{"size", Vec(0.25f, 0.06f, 0.06f)}}));
    }
    // the skeleton's last bone waits in the safe
    ordered_json& bone = scene.Add("SkeletonBone", "SkeletonBone (id 70)", 0, -0.2f, 0, 0, "StrongBox");
    bone["tag"] = "Takeable";
    bone["components"].push_back(Mesh(0.4f, 0.05f, 0.05f, 0.85f, 0.82f, 0.74f));
    ordered_json& chain = scene.Add("Chain", "Chain", 16.5f, kRoomHeight - 0.05f, 5.5f);
    for (int i = 0; i < 6; ++i) {
        ordered_json& link = scene.Add("Chain_link_" + std::to_string(i + 1), "Link", 0, -0.12f, 0, 0,
                                       i == 0 ? "Chain" : "Chain_link_" + std::to_string(i));
        link["components"].push_back(Mesh(0.05f, 0.12f, 0.05f, 0.4f, 0.4f, 0.42f, "Capsule"));
    }
    (void)chain;  // its links hang below the anchor
    ordered_json& stains = scene.Add("BloodStains", "BloodDecals", 0, 0, 0);
    const float spots[][3] = {
        {7.5f, 0.005f, 15}, {23.5f, 0.005f, 8}, {20, 0.005f, 1.5f}, {23.5f, kFloor2 + 0.005f, 13}};
    for (int i = 0; i < 4; ++i) {
        ordered_json& s = scene.Add("blood_" + std::to_string(i + 1), "Blood stain", spots[i][0], spots[i][1],
                                    spots[i][2], 37.0f * static_cast<float>(i), "BloodStains");
        s["components"].push_back(Mesh(0.9f, 0.01f, 0.6f, 0.3f, 0.02f, 0.02f));
    }
    (void)stains;
    ordered_json& book = scene.Add("Book", "Book (id 600 slot)", 0, 0.52f, 0, 0, "MagicLibrary");
    book.erase("components");
}

void Managers(Scene& scene) {
    ordered_json& school = scene.Add("school", "School", 0, 0, 0);
    ordered_json positions;
    positions["ritualPositions"] = ordered_json::array();
    for (int i = 0; i < 3; ++i)
        positions["ritualPositions"].push_back(
            {{"position", {{"object", "RitualPosition_" + std::to_string(i + 1)}}}});
    school["components"].push_back(Component("ProgressManager"));
    school["components"].push_back(Component("PositionsController", positions));
    ordered_json& cam = scene.Add("main_camera", "Main camera", kSpawnX, 1.35f, kSpawnZ, kSpawnYaw);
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
            {Mesh(0.7f, 1.9f, 0.04f, 0.32f, 0.38f, 0.42f),
             Component("BoxCollider", {{"size", Vec(0.7f, 1.9f, 0.04f)}})}),
        Obj("side_l", "Side", Vec(-0.34f, 0.95f, 0), "root",
            {Mesh(0.03f, 1.9f, 0.56f, 0.32f, 0.38f, 0.42f),
             Component("BoxCollider", {{"size", Vec(0.03f, 1.9f, 0.56f)}})}),
        Obj("side_r", "Side", Vec(0.34f, 0.95f, 0), "root",
            {Mesh(0.03f, 1.9f, 0.56f, 0.32f, 0.38f, 0.42f),
             Component("BoxCollider", {{"size", Vec(0.03f, 1.9f, 0.56f)}})}),
        Obj("top", "Top", Vec(0, 1.91f, 0), "root", {Mesh(0.7f, 0.03f, 0.56f, 0.32f, 0.38f, 0.42f)}),
        Obj("shelf", "Shelf", Vec(0, 0.95f, 0), "root", {Mesh(0.64f, 0.02f, 0.5f, 0.3f, 0.35f, 0.38f)}),
        Obj("hinge", "Door", Vec(-0.33f, 0.95f, 0.28f), "root", {}),
        Obj("leaf", "Leaf", Vec(0.33f, 0, 0), "hinge",
            {Mesh(0.66f, 1.86f, 0.02f, 0.36f, 0.42f, 0.46f),
             Component("BoxCollider", {{"size", Vec(0.66f, 1.86f, 0.03f)}})}),
        Obj("vents", "Vents", Vec(0.33f, 0.65f, 0.012f), "hinge",
            {Mesh(0.4f, 0.12f, 0.005f, 0.08f, 0.08f, 0.1f)}),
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
            {Mesh(0.95f, 0.08f, 2.0f, 0.25f, 0.25f, 0.27f),
             Component("BoxCollider", {{"size", Vec(0.95f, 0.08f, 2.0f)}})}),
        Obj("mattress", "Mattress", Vec(0, 0.55f, 0), "root", {Mesh(0.9f, 0.14f, 1.95f, 0.62f, 0.6f, 0.55f)}),
        Obj("head", "Headboard", Vec(0, 0.7f, -0.98f), "root",
            {Mesh(0.95f, 0.7f, 0.05f, 0.25f, 0.25f, 0.27f),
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
            {Mesh(0.4f, 0.4f, 0.55f, 0.82f, 0.82f, 0.8f, "Cylinder"),
             Component("BoxCollider", {{"size", Vec(0.4f, 0.4f, 0.55f)}})}),
        Obj("tank", "Tank", Vec(0, 0.55f, -0.12f), "root",
            {Mesh(0.45f, 0.42f, 0.2f, 0.8f, 0.8f, 0.78f),
             Component("BoxCollider", {{"size", Vec(0.45f, 0.42f, 0.2f)}})}),
        Obj("partition", "Partition", Vec(0.65f, 1.0f, 0.5f), "root",
            {Mesh(0.04f, 2.0f, 1.2f, 0.45f, 0.5f, 0.5f),
             Component("BoxCollider", {{"size", Vec(0.04f, 2.0f, 1.2f)}})}),
    });
    // a school desk with its chair
    prefabs["school_desk"] = Prefab({
        Obj("root", "Desk", nullptr, "", {}),
        Obj("top", "Top", Vec(0, 0.72f, 0), "root",
            {Textured(Mesh(1.1f, 0.04f, 0.55f, 0.45f, 0.32f, 0.2f), kWood),
             Component("BoxCollider", {{"size", Vec(1.1f, 0.04f, 0.55f)}})}),
        Obj("legs", "Legs", Vec(0, 0.35f, 0), "root",
            {Mesh(1.0f, 0.7f, 0.04f, 0.2f, 0.2f, 0.22f),
             Component("BoxCollider", {{"size", Vec(1.0f, 0.7f, 0.04f)}})}),
        Obj("chair", "Chair", Vec(0, 0.22f, -0.55f), "root",
            {Textured(Mesh(0.4f, 0.44f, 0.4f, 0.3f, 0.22f, 0.14f), kWood),
             Component("BoxCollider", {{"size", Vec(0.4f, 0.44f, 0.4f)}})}),
        Obj("hide", "FastHide", Vec(0, 0.3f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.9f, 0.55f, 0.45f)}})}),
    });
    prefabs["school_desk"]["objects"][4]["layer"] = 14;
    AddOpenablePrefabParts(prefabs);
    // lamps: a shade that glows and the light under it
    for (const bool warm : {true, false}) {
        const ordered_json color = warm ? Vec(1.0f, 0.77f, 0.5f) : Vec(0.62f, 0.78f, 1.0f);
        ordered_json shade = Mesh(0.5f, 0.06f, 0.5f, 0.1f, 0.1f, 0.1f);
        shade["fields"]["emission"] = warm ? Vec(0.9f, 0.65f, 0.35f) : Vec(0.55f, 0.7f, 0.9f);
        ordered_json light = Component(
            "Light", {{"type", "Point"}, {"color", color}, {"intensity", warm ? 2.8 : 2.3}, {"range", 8}});
        prefabs[warm ? "school_lamp_warm" : "school_lamp_cold"] = Prefab({
            Obj("root", "Lamp", nullptr, "", {shade}),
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
    AddPlayer(scene);
    AddRigAndHud(scene);
    WireOpenables(scene);
    AddNun(scene);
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
