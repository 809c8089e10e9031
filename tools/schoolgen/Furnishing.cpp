#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The furniture made to look like what it is, once everything that opens has been wired: fronts
// painted on the boxes (doors, drawers, dials), tops and legs under the tables, a padded top on the
// lab's couch, the range's hob. A piece keeps its collider and its place in the Nun's paths; what
// is added hangs on it, so that it moves when it moves.
namespace schoolgen {
namespace {

constexpr float U = kFloor2;

// A face texture laid once over a box's front: `across` by `up` metres.
Surface Front(const char* texture, const float across, const float up) {
    return Surface{texture, across, up};
}

void Paint(Scene& scene, const std::string& id, const Surface surface) {
    ApplySurface(scene.Require(id), surface);
}

// A part of a piece, in the piece's own frame.
struct Part {
    std::string name;
    const char* mesh = nullptr;
    Vec3 at;
    Vec3 size;
    Rgb color;
    std::optional<Surface> surface{};
};

void AddParts(Scene& scene, const std::string& owner, const std::vector<Part>& parts) {
    scene.Require(owner);
    for (const Part& part : parts)
        scene.Add(
            {.id = owner + "_" + part.name, .name = "Part", .at = part.at, .parent = owner},
            {Mesh({.mesh = part.mesh, .size = part.size, .color = part.color, .surface = part.surface})});
}

// A plain box's own mesh gives way to its parts; its collider stays.
void ReplaceLook(Scene& scene, const std::string& id, const std::vector<Part>& parts) {
    ordered_json& components = scene.Require(id)["components"];
    for (auto c = components.begin(); c != components.end(); ++c) {
        if ((*c)["type"] != "MeshRenderer") continue;
        components.erase(c);
        break;
    }
    AddParts(scene, id, parts);
}

// A table or a chair of `size` (its box, centred): the top, on a frame at each end that stands
// for its two legs there and the rail between them.
std::vector<Part> Table(const Vec3 size, const Rgb wood, const float top = 0.05f, const float leg = 0.06f) {
    const float endX = size.x / 2 - 0.05f, legH = size.y - top;
    const Rgb frame{wood.r * 0.8f, wood.g * 0.8f, wood.b * 0.8f};
    std::vector<Part> parts = {{.name = "top",
                                .at = {0, size.y / 2 - top / 2, 0},
                                .size = {size.x, top, size.z},
                                .color = wood,
                                .surface = kWood}};
    int n = 0;
    for (const float x : {-endX, endX})
        parts.push_back({.name = "legs_" + std::to_string(++n),
                         .at = {x, -size.y / 2 + legH / 2, 0},
                         .size = {leg, legH, size.z - 0.1f},
                         .color = frame});
    return parts;
}

// A chair whose box is `size` (the seat and the space under it).
std::vector<Part> Chair(const Vec3 size, const Rgb wood) {
    std::vector<Part> parts = Table(size, wood, 0.04f, 0.035f);
    parts.front().name = "seat";
    return parts;
}

// A desk of `size`: its top, a stack of drawers at one end and the panel across its back.
std::vector<Part> Desk(const Vec3 size, const Rgb wood, const float pedestalAt) {
    const float top = 0.05f, below = size.y - top;
    return {
        {.name = "top",
         .at = {0, size.y / 2 - top / 2, 0},
         .size = {size.x, top, size.z},
         .color = wood,
         .surface = kWood},
        {.name = "drawers",
         .at = {pedestalAt, -top / 2, 0},
         .size = {0.42f, below, size.z - 0.06f},
         .color = wood,
         .surface = Front("drawer.png", 0.42f, below / 3)},
        {.name = "side",
         .at = {-pedestalAt, -top / 2, 0},
         .size = {0.04f, below, size.z - 0.06f},
         .color = wood},
        {.name = "panel",
         .at = {0, -top / 2 + 0.12f, size.z / 2 - 0.05f},
         .size = {size.x - 0.1f, below - 0.24f, 0.02f},
         .color = wood},
    };
}

void FurnishGroundFloor(Scene& scene) {
    // the start room
    Paint(scene, "start_wardrobe", Front("wardrobe.png", 1.4f, 2.0f));
    Paint(scene, "start_nightstand", Front("cupboard.png", 0.4f, 0.6f));
    // the kitchen: cupboards under a worktop, drawers, the fridge's door, the dresser, the table
    const Rgb worktop{0.4f, 0.39f, 0.37f};
    Paint(scene, "kitchen_counter", Front("cupboard.png", 0.6f, 0.9f));
    AddParts(scene, "kitchen_counter",
             {{.name = "worktop",
               .at = {0, 0.465f, 0},
               .size = {3.84f, 0.03f, 0.74f},
               .color = worktop,
               .surface = kTerrazzo}});
    Paint(scene, "kitchen_counter_2", Front("cupboard.png", 0.6f, 0.9f));
    AddParts(scene, "kitchen_counter_2",
             {{.name = "worktop",
               .at = {0, 0.465f, 0},
               .size = {1.34f, 0.03f, 0.74f},
               .color = worktop,
               .surface = kTerrazzo}});
    for (const char* drawer : {"KITCHEN_DRAWER_1", "KITCHEN_DRAWER_2", "KITCHEN_DRAWER_3"})
        Paint(scene, drawer, Front("drawer.png", 0.8f, 0.25f));
    Paint(scene, "FRIDGE_door_leaf", Front("fridge.png", 0.8f, 1.86f));
    AddParts(scene, "KITCHEN_SELF_1",
             {{.name = "jar",
               .mesh = "Cylinder",
               .at = {-0.5f, 1.01f, 0},
               .size = {0.14f, 0.22f, 0.14f},
               .color = {0.5f, 0.55f, 0.45f}}});

    ReplaceLook(scene, "kitchen_table", Table({2.4f, 0.8f, 1.2f}, {0.4f, 0.28f, 0.18f}));
    for (const char* chair : {"chair_kitchen_1", "chair_kitchen_2"})
        ReplaceLook(scene, chair, Chair({0.42f, 0.46f, 0.42f}, {0.32f, 0.22f, 0.13f}));
    // the scullery: the range's hob and oven door, the sink's basin
    AddParts(
        scene, "stove",
        {{.name = "hob", .at = {0, 0.46f, 0}, .size = {1.2f, 0.02f, 0.7f}, .color = {0.08f, 0.08f, 0.09f}}});

    Paint(scene, "stove_door_leaf", Front("oven.png", 0.9f, 0.55f));
    AddParts(scene, "sink",
             {{.name = "basin",
               .at = {0, 0.455f, 0.02f},
               .size = {0.6f, 0.02f, 0.42f},
               .color = {0.1f, 0.1f, 0.11f}},
              {.name = "tap",
               .mesh = "Cylinder",
               .at = {0, 0.6f, -0.24f},
               .size = {0.04f, 0.28f, 0.04f},
               .color = {0.6f, 0.6f, 0.62f}}});
}

void FurnishUpperFloor(Scene& scene) {
    // the classrooms: the teachers' desks, the cupboard
    for (const char* desk : {"teacher_desk_1", "teacher_desk_2"})
        ReplaceLook(scene, desk, Desk({1.2f, 0.75f, 0.6f}, {0.38f, 0.26f, 0.16f}, 0.36f));
    Paint(scene, "class2_cupboard", Front("wardrobe.png", 1.2f, 1.9f));
    for (const char* chair : {"class1_chair", "class2_chair"})
        ReplaceLook(scene, chair, Chair({0.42f, 0.44f, 0.42f}, {0.32f, 0.22f, 0.14f}));
    // the lab: the couch's padded top and pillow over its cupboards, the dentist's drawers under a
    // cabinet top
    Paint(scene, "LAB_BED", Front("cupboard.png", 0.5f, 0.7f));
    AddParts(scene, "LAB_BED",
             {{.name = "pad", .at = {0, 0.4f, 0}, .size = {2.0f, 0.1f, 0.9f}, .color = {0.32f, 0.12f, 0.1f}},
              {.name = "pillow",
               .at = {0.78f, 0.49f, 0},
               .size = {0.36f, 0.08f, 0.6f},
               .color = {0.55f, 0.53f, 0.5f}}});
    for (const char* drawer : {"DENTAL_DRAWER1", "DENTAL_DRAWER2", "DENTAL_DRAWER_3"})
        Paint(scene, drawer, Front("drawer.png", 0.6f, 0.25f));
    scene.Add({.id = "lab_drawers_top", .name = "Prop", .at = {11.68f, U + 0.27f, 7.7f}},
              {Mesh({.size = {0.62f, 0.03f, 2.12f}, .color = {0.75f, 0.77f, 0.78f}, .surface = kMetal})});
    // the head's desk: two stacks of drawers under its top
    ReplaceLook(scene, "heads_desk",
                {{.name = "top",
                  .at = {0, 0.365f, 0},
                  .size = {1.8f, 0.05f, 0.9f},
                  .color = {0.3f, 0.18f, 0.1f},
                  .surface = kWood},
                 {.name = "drawers_l",
                  .at = {-0.66f, -0.025f, 0},
                  .size = {0.46f, 0.73f, 0.84f},
                  .color = {0.3f, 0.18f, 0.1f},
                  .surface = Front("drawer.png", 0.46f, 0.243f)},
                 {.name = "drawers_r",
                  .at = {0.66f, -0.025f, 0},
                  .size = {0.46f, 0.73f, 0.84f},
                  .color = {0.3f, 0.18f, 0.1f},
                  .surface = Front("drawer.png", 0.46f, 0.243f)}});
    ReplaceLook(scene, "heads_chair", Chair({0.5f, 0.5f, 0.5f}, {0.25f, 0.1f, 0.08f}));
    // the nuns' room: the wardrobe's doors, the radio's face, the safe's door, the radio's table
    Paint(scene, "nunroom_wardrobe", Front("wardrobe.png", 1.2f, 2.0f));
    Paint(scene, "Radio", Front("radio.png", 0.4f, 0.25f));
    Paint(scene, "StrongBox", Front("safe.png", 0.7f, 0.8f));
    ReplaceLook(scene, "radio_table", Table({0.6f, 0.6f, 0.5f}, {0.3f, 0.2f, 0.12f}, 0.04f));
}

}  // namespace

void FurnishRooms(Scene& scene) {
    FurnishGroundFloor(scene);
    FurnishUpperFloor(scene);
}

}  // namespace schoolgen
