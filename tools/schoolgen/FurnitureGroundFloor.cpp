/*
 * Builds rows of data, one list for each area, and puts nothing in the scene itself.
 * FurnitureTable joins the lists into one table, and PlaceFurniture turns a row into objects: a
 * row with a prefab becomes an instance of it, one without becomes a box of its size and colour,
 * and a container key adds slots for dealt items. Rows give x and z only, since the height comes
 * from the floor of the row's room. Ids and names also choose surfaces and tags in Furniture.cpp,
 * so renaming a row can change its look or use.
 */
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The furniture of the ground floor, and the lockers of both floors, which the child hides in.
namespace schoolgen {
namespace {

// the start room: beds along the west wall, the floor ahead of the spawn left free
std::vector<Furniture> StartRoom() {
    // The beds are prefabs, so they carry no size or colour. The wardrobe is a box whose front is
    // painted in Furnishing.cpp at 1.4 by 2.0 m, the z and y of its size here; change both
    // together.
    return {
        {.id = "start_bed_1",
         .name = "Bed",
         .room = "start_room",
         .x = 0.75f,
         .z = 18.5f,
         .prefab = "school_bed"},
        {.id = "start_bed_2",
         .name = "Bed",
         .room = "start_room",
         .x = 5.25f,
         .z = 24.8f,
         .yaw = 180,
         .prefab = "school_bed"},
        {.id = "start_bed_3",
         .name = "Bed",
         .room = "start_room",
         .x = 5.25f,
         .z = 17.4f,
         .prefab = "school_bed"},  // by the door: one to dive under
        {.id = "start_wardrobe",
         .name = "Wardrobe",
         .room = "start_room",
         .x = 0.45f,
         .z = 24.5f,
         .size = {0.7f, 2.0f, 1.4f},
         .color = {0.28f, 0.2f, 0.14f}},
    };
}

// the kitchens: the counter stops either side of the door to the scullery
std::vector<Furniture> Kitchens() {
    // The counters span x 11.7 to 15.5 and 9.1 to 10.4, which leaves 1.3 m for the door. The
    // drawers' backs meet the counter fronts at z 19.1 (18.85 + 0.25 and 19.45 - 0.35). Sizes are
    // in the piece's own frame before yaw: the shelf KITCHEN_SELF_1, turned by 90, runs its 2.0 m
    // along z. Furnishing.cpp repeats the table's size and fits the worktops to the counters, so a
    // resize has to be made there too.
    return {
        {.id = "kitchen_counter",
         .name = "Kitchen counter",
         .room = "kitchen_big",
         .x = 13.6f,
         .z = 19.45f,
         .size = {3.8f, 0.9f, 0.7f},
         .color = {0.5f, 0.5f, 0.48f}},
        {.id = "kitchen_counter_2",
         .name = "Kitchen counter",
         .room = "kitchen_big",
         .x = 9.75f,
         .z = 19.45f,
         .size = {1.3f, 0.9f, 0.7f},
         .color = {0.5f, 0.5f, 0.48f}},
        {.id = "KITCHEN_DRAWER_1",
         .name = "KITCHEN_DRAWER_1",
         .room = "kitchen_big",
         .x = 10.5f,
         .z = 18.85f,
         .size = {0.8f, 0.25f, 0.5f},
         .color = {0.42f, 0.3f, 0.2f},
         .container = "KITCHEN_DRAWER_1"},
        {.id = "KITCHEN_DRAWER_2",
         .name = "KITCHEN_DRAWER_2",
         .room = "kitchen_big",
         .x = 12.5f,
         .z = 18.85f,
         .size = {0.8f, 0.25f, 0.5f},
         .color = {0.42f, 0.3f, 0.2f},
         .container = "KITCHEN_DRAWER_2"},
        {.id = "KITCHEN_DRAWER_3",
         .name = "KITCHEN_DRAWER_3",
         .room = "kitchen_big",
         .x = 14.5f,
         .z = 18.85f,
         .size = {0.8f, 0.25f, 0.5f},
         .color = {0.42f, 0.3f, 0.2f},
         .container = "KITCHEN_DRAWER_3"},
        {.id = "FRIDGE",
         .name = "FRIDGE",
         .room = "kitchen_big",
         .x = 16.45f,
         .z = 15,
         .yaw = 270,
         .size = {0.8f, 1.9f, 0.8f},
         .color = {0.78f, 0.8f, 0.8f},
         .container = "FRIDGE"},
        {.id = "KITCHEN_SELF_1",
         .name = "KITCHEN_SELF_1",
         .room = "kitchen_big",
         .x = 9.35f,
         .z = 15.5f,
         .yaw = 90,
         .size = {2.0f, 1.8f, 0.5f},
         .color = {0.35f, 0.25f, 0.16f},
         .container = "KITCHEN_SELF_1"},
        {.id = "kitchen_table",
         .name = "Kitchen table",
         .room = "kitchen_big",
         .x = 13,
         .z = 15.8f,
         .size = {2.4f, 0.8f, 1.2f},
         .color = {0.4f, 0.28f, 0.18f}},
        {.id = "stove",
         .name = "Oven",
         .room = "kitchen_small",
         .x = 15.5f,
         .z = 25.55f,
         .size = {1.2f, 0.9f, 0.7f},
         .color = {0.2f, 0.2f, 0.22f}},
        {.id = "sink",
         .name = "Sink",
         .room = "kitchen_small",
         .x = 9.35f,
         .z = 21.2f,
         .yaw = 90,
         .size = {1.0f, 0.9f, 0.6f},
         .color = {0.6f, 0.62f, 0.64f}},
    };
}

// the lockers: in the ground floor's corridor, on the gym's changing wall and in the upper hall
std::vector<Furniture> Lockers() {
    std::vector<Furniture> f;
    // One z for each locker, 0.8 m apart; the loop's bound of 4 has to match this array.
    const float passLockers[] = {13.5f, 14.3f, 15.1f, 15.9f};
    for (int i = 0; i < 4; ++i) {
        const std::string n = "LOCKER_" + std::to_string(i + 1);
        // Having both a prefab and a container makes PlacePrefabContainer build a small holder
        // under this id, with the locker itself as its child "_body". The slots belong to the
        // holder.
        f.push_back({.id = n,
                     .name = n,
                     .room = "floor1_pass2",
                     .x = 24.6f,
                     .z = passLockers[i],
                     .yaw = 270,
                     .prefab = "school_locker",
                     .container = n});
    }
    for (int i = 0; i < 3; ++i) {
        // Numbering carries on from the corridor's four: i + 5 gives LOCKER_5 to LOCKER_7, at x
        // 26.2, 27.0 and 27.8. A locker added to an earlier group would repeat an id unless the
        // later offsets move up.
        const std::string n = "LOCKER_" + std::to_string(i + 5);
        f.push_back({.id = n,
                     .name = n,
                     .room = "gym",
                     .x = 26.2f + 0.8f * static_cast<float>(i),
                     .z = 3.4f,
                     .prefab = "school_locker",
                     .container = n});
    }
    for (int i = 0; i < 3; ++i) {
        // Three more, LOCKER_8 to LOCKER_10. The room alone puts them on their floor, as nothing
        // else in the row gives a height.
        const std::string n = "LOCKER_" + std::to_string(i + 8);
        f.push_back({.id = n,
                     .name = n,
                     .room = "skeleton_zone",
                     .x = 10.6f + 0.8f * static_cast<float>(i),
                     .z = 15.6f,
                     .yaw = 180,
                     .prefab = "school_locker",
                     .container = n});
    }
    return f;
}

// the baths: two toilets in each toilet room, facing the door, and the washbasins
std::vector<Furniture> Baths() {
    std::vector<Furniture> f;
    for (int i = 0; i < 6; ++i) {
        // Each string serves as id, name and container key at once, so respelling one changes all
        // three.
        static const char* names[] = {"TOILET_1", "TOILET_2", "TOILER_3", "TOILET_4", "TOILET_5", "TOILER_6"};
        static const char* rooms[] = {"bath1", "bath2", "bath3"};
        const float x0[] = {6, 8.6f, 11.2f};
        // Two toilets share a room: i of 0 to 5 gives rooms 0, 0, 1, 1, 2, 2.
        const int room = i / 2;
        // x0 is the room's base x, and the even toilet stands 0.65 m from it, the odd one 1.95 m.
        // For i = 3 that is 8.6 + 1.95 = 10.55. The bases are 2.6 m apart, so all six end up
        // evenly spaced by 1.3 m.
        const float x = x0[room] + (i % 2 == 0 ? 0.65f : 1.95f);
        f.push_back({.id = names[i],
                     .name = names[i],
                     .room = rooms[room],
                     .x = x,
                     .z = 0.45f,
                     .prefab = "school_toilet",
                     .container = names[i]});
    }
    // With yaw 90 the 3.0 m length runs along z, from 4.5 to 7.5.
    f.push_back({.id = "bath_sinks",
                 .name = "Washbasins",
                 .room = "baths",
                 .x = 6.35f,
                 .z = 6,
                 .yaw = 90,
                 .size = {3.0f, 0.85f, 0.5f},
                 .color = {0.7f, 0.72f, 0.72f}});
    return f;
}

// the generator room
std::vector<Furniture> SwitchZone() {
    // TagOf picks these out by id: the generator and its lever are Touchable, the hammer Takeable.
    // The lever touches the generator's side at x 20.1 (20.05 + 0.05 and 20.8 - 0.7), so the two
    // have to move together. At 0.04 m high the hammer counts as flat, and PlaceBox gives it no
    // collider.
    return {
        {.id = "Generator",
         .name = "Generator",
         .room = "switch_zone",
         .x = 20.8f,
         .z = 6,
         .size = {1.4f, 1.3f, 1.0f},
         .color = {0.3f, 0.34f, 0.28f}},
        {.id = "GeneratorLever",
         .name = "GeneratorLever",
         .room = "switch_zone",
         .x = 20.05f,
         .z = 6,
         .size = {0.1f, 0.4f, 0.1f},
         .color = {0.6f, 0.1f, 0.08f}},
        {.id = "switch_shelf",
         .name = "Tool shelf",
         .room = "switch_zone",
         .x = 15.5f,
         .z = 8.7f,
         .size = {2.4f, 1.8f, 0.45f},
         .color = {0.3f, 0.3f, 0.32f}},
        {.id = "Hammer",
         .name = "Hammer",
         .room = "switch_zone",
         .x = 15.2f,
         .z = 8.15f,
         .size = {0.3f, 0.04f, 0.08f},
         .color = {0.5f, 0.35f, 0.2f}},
    };
}

// the gym
std::vector<Furniture> Gym() {
    // PlaceBox makes a box an obstacle to the Nun's paths only above 0.5 m in height and 0.2
    // square metres in footprint. POTRO passes at 1.1 m; the mats and the 0.45 m benches are solid
    // but stay out of it. POTRO also has a container key, which makes it Touchable.
    return {
        {.id = "POTRO",
         .name = "POTRO",
         .room = "gym",
         .x = 31,
         .z = 12,
         .yaw = 90,
         .size = {1.6f, 1.1f, 0.5f},
         .color = {0.45f, 0.22f, 0.12f},
         .container = "POTRO"},
        {.id = "gym_mats",
         .name = "Mats",
         .room = "gym",
         .x = 28,
         .z = 17,
         .size = {2.0f, 0.15f, 1.2f},
         .color = {0.2f, 0.3f, 0.45f}},
        {.id = "gym_bench_1",
         .name = "Bench",
         .room = "gym",
         .x = 29,
         .z = 21.55f,
         .size = {3.0f, 0.45f, 0.4f},
         .color = {0.36f, 0.25f, 0.15f}},
        {.id = "gym_bench_2",
         .name = "Bench",
         .room = "gym",
         .x = 33,
         .z = 21.55f,
         .size = {3.0f, 0.45f, 0.4f},
         .color = {0.36f, 0.25f, 0.15f}},
        {.id = "gym_bench_3",
         .name = "Bench",
         .room = "gym",
         .x = 36.55f,
         .z = 15,
         .yaw = 90,
         .size = {3.0f, 0.45f, 0.4f},
         .color = {0.36f, 0.25f, 0.15f}},
    };
}

// the main entrance
std::vector<Furniture> Entrance() {
    // Cartel is tall enough to be an obstacle, but its footprint of 1.6 by 0.05 m, 0.08 square
    // metres, is too small, so it only gets a collider.
    return {
        {.id = "entrance_bench",
         .name = "Bench",
         .room = "main_entrance_room",
         .x = 40,
         .z = 9.5f,
         .size = {2.0f, 0.45f, 0.45f},
         .color = {0.3f, 0.2f, 0.12f}},
        {.id = "Cartel",
         .name = "Cartel",
         .room = "main_entrance_room",
         .x = 43,
         .z = 9.85f,
         .size = {1.6f, 1.0f, 0.05f},
         .color = {0.7f, 0.66f, 0.55f}},
    };
}

}  // namespace

std::vector<std::vector<Furniture>> GroundFloorFurniture() {
    // A new area's list has to be added here to reach the table, which keeps this order.
    return {StartRoom(), Kitchens(), Lockers(), Baths(), SwitchZone(), Gym(), Entrance()};
}

}  // namespace schoolgen
