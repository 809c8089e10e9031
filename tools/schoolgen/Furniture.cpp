#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The furniture of every room, and the objects it makes in the scene.
namespace schoolgen {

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

namespace {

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

}  // namespace

void PlaceFurniture(Scene& scene, const Furniture& f) {
    const Room* room = RoomById(f.room);
    const float y = FloorY(room->floor);
    if (f.id == "Mannequin") return;  // it hangs: AddPuzzleObjects builds it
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
    AddSlots(scene, f);
}

}  // namespace schoolgen
