#include <string>
#include <vector>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What a child finds its way by: enamel signs over the doors, in the school's four languages, way
// signs with arrows over the arches and at the turns of the corridors between the start room, the
// stairs, the gym and the chapel, and a few landmarks one remembers: the trophy case in the west
// corridor, the great crucifix at the head of the stairs.
namespace schoolgen {
namespace {

using W = WallSide;
constexpr float U = kFloor2;

constexpr float kOverDoor = 2.45f;   // a sign's middle over a door, above the floor
constexpr float kOverArch = 2.8f;    // over an arch or the shutter's roller box
constexpr float kUnderSign = 2.05f;  // a second way sign under the first

// A sign over a door or an arch. The names of the rooms along the corridors stand out from the wall
// and read from along the corridor either way; the way signs, whose arrows point one way, lie flat.
struct Sign {
    const char* texture;  // in content/textures/, 512 by 160
    WallSpot on;
    float y;  // its middle, from the ground floor's surface
    float width = 0.9f;
    bool projecting = false;
};

const std::vector<Sign>& Signs() {
    static const std::vector<Sign> signs = {
        // ground floor: the start room's corridor, the way out of it
        {.texture = "sign_dormitory.png",
         .on = {.side = W::West, .wall = 6, .along = 20},
         .y = kOverDoor,
         .projecting = true},
        {.texture = "way_upstairs_right.png",
         .on = {.side = W::East, .wall = 9, .along = 20},
         .y = kOverDoor},
        {.texture = "way_gym_right.png", .on = {.side = W::East, .wall = 9, .along = 20}, .y = kUnderSign},
        {.texture = "sign_pantry.png", .on = {.side = W::East, .wall = 9, .along = 24}, .y = kOverDoor},
        {.texture = "way_gym_ahead.png", .on = {.side = W::South, .wall = 12, .along = 7.5f}, .y = kOverArch},
        // the west corridor
        {.texture = "way_dormitory_ahead.png",
         .on = {.side = W::North, .wall = 12, .along = 7.5f},
         .y = kOverArch},
        {.texture = "way_upstairs_left.png",
         .on = {.side = W::South, .wall = 9, .along = 7.3f},
         .y = kOverDoor},
        {.texture = "way_gym_left.png", .on = {.side = W::South, .wall = 9, .along = 7.3f}, .y = kUnderSign},
        {.texture = "sign_kitchen.png",
         .on = {.side = W::North, .wall = 12, .along = 13},
         .y = kOverDoor,
         .projecting = true},
        {.texture = "sign_washroom.png",
         .on = {.side = W::South, .wall = 9, .along = 10},
         .y = kOverDoor,
         .projecting = true},
        {.texture = "way_upstairs_ahead.png",
         .on = {.side = W::North, .wall = 12, .along = 19},
         .y = kOverArch},
        {.texture = "way_gym_ahead.png", .on = {.side = W::East, .wall = 22, .along = 10.5f}, .y = kOverArch},
        // the kitchen, the washroom's toilets
        {.texture = "sign_pantry.png", .on = {.side = W::North, .wall = 20, .along = 11}, .y = kOverDoor},
        {.texture = "sign_boys.png",
         .on = {.side = W::South, .wall = 3, .along = 7.3f},
         .y = kOverDoor,
         .width = 0.8f},
        {.texture = "sign_girls.png",
         .on = {.side = W::South, .wall = 3, .along = 9.9f},
         .y = kOverDoor,
         .width = 0.8f},
        {.texture = "sign_staff.png",
         .on = {.side = W::South, .wall = 3, .along = 12.6f},
         .y = kOverDoor,
         .width = 0.8f},
        // the east corridor and the south one to the shutter
        {.texture = "way_gym_right.png", .on = {.side = W::East, .wall = 25, .along = 10.5f}, .y = kOverDoor},
        {.texture = "way_upstairs_left.png",
         .on = {.side = W::East, .wall = 25, .along = 10.5f},
         .y = kUnderSign},
        {.texture = "way_dormitory_ahead.png",
         .on = {.side = W::West, .wall = 22, .along = 10.5f},
         .y = kOverArch},
        {.texture = "way_upstairs_ahead.png",
         .on = {.side = W::West, .wall = 22, .along = 21.2f},
         .y = kOverArch},
        {.texture = "way_gym_ahead.png", .on = {.side = W::South, .wall = 3, .along = 23.5f}, .y = kOverArch},
        {.texture = "way_upstairs_ahead.png",
         .on = {.side = W::North, .wall = 3, .along = 23.5f},
         .y = kOverArch},
        {.texture = "way_gym_left.png", .on = {.side = W::South, .wall = 0, .along = 23.5f}, .y = kOverDoor},
        {.texture = "sign_generator.png",
         .on = {.side = W::North, .wall = 3, .along = 18},
         .y = kOverDoor,
         .projecting = true},
        {.texture = "way_gym_ahead.png", .on = {.side = W::East, .wall = 25, .along = 1.5f}, .y = kOverArch},
        // beyond the shutter
        {.texture = "way_upstairs_ahead.png",
         .on = {.side = W::West, .wall = 25, .along = 1.5f},
         .y = kOverArch},
        {.texture = "sign_gym.png",
         .on = {.side = W::North, .wall = 3, .along = 31},
         .y = kOverDoor,
         .projecting = true},
        {.texture = "sign_exit.png", .on = {.side = W::East, .wall = 37, .along = 1.5f}, .y = kOverArch},
        // upper floor: the head of the stairs and the nuns' corridor
        {.texture = "way_chapel_ahead.png",
         .on = {.side = W::East, .wall = 22, .along = 21.2f},
         .y = U + kOverArch},
        {.texture = "way_chapel_right.png",
         .on = {.side = W::North, .wall = 22, .along = 19.6f},
         .y = U + kOverDoor},
        {.texture = "way_chapel_right.png",
         .on = {.side = W::East, .wall = 25, .along = 21.2f},
         .y = U + kOverDoor},
        {.texture = "sign_sisters.png",
         .on = {.side = W::East, .wall = 25, .along = 18},
         .y = U + kOverDoor,
         .projecting = true},
        {.texture = "sign_chapel.png",
         .on = {.side = W::East, .wall = 25, .along = 10},
         .y = U + kOverDoor,
         .projecting = true},
        // the upper hall
        {.texture = "way_downstairs.png",
         .on = {.side = W::East, .wall = 17, .along = 14},
         .y = U + kOverArch},
        {.texture = "sign_classroom_1.png",
         .on = {.side = W::North, .wall = 16, .along = 8.5f},
         .y = U + kOverDoor,
         .projecting = true},
        {.texture = "sign_classroom_2.png",
         .on = {.side = W::North, .wall = 16, .along = 14.5f},
         .y = U + kOverDoor,
         .projecting = true},
        {.texture = "sign_laboratory.png",
         .on = {.side = W::South, .wall = 12, .along = 9},
         .y = U + kOverDoor,
         .projecting = true},
        {.texture = "sign_headmistress.png",
         .on = {.side = W::South, .wall = 12, .along = 14.5f},
         .y = U + kOverDoor,
         .projecting = true},
        {.texture = "sign_storeroom.png",
         .on = {.side = W::South, .wall = 12, .along = 18.6f},
         .y = U + kOverDoor,
         .projecting = true},
    };
    return signs;
}

void HangSigns(Scene& scene) {
    int n = 0;
    for (const Sign& sign : Signs()) {
        const float height = sign.width * 160 / 512;
        Hang(scene, {.id = "sign_" + std::to_string(++n),
                     .on = sign.on,
                     .y = sign.y,
                     .size = {sign.width, height, 0.015f},
                     .color = {0.9f, 0.9f, 0.9f},
                     .surface = Surface{sign.texture, sign.width, height},
                     .projecting = sign.projecting});
    }
}

// The trophy case on the west corridor's north wall: a cupboard under an open shelf of cups, a ball
// and a shield, lit from inside.
void AddTrophyCase(Scene& scene) {
    constexpr float x = 16.2f, wall = 12 - kWallHalf, depth = 0.34f;
    constexpr Rgb kCaseWood{0.3f, 0.19f, 0.11f}, kGold{0.78f, 0.6f, 0.22f}, kSilver{0.6f, 0.62f, 0.64f};
    const float z = wall - depth / 2;
    ordered_json& base = AddProp(scene, {.id = "trophy_case",
                                         .at = {x, 0.42f, z},
                                         .size = {1.4f, 0.84f, depth},
                                         .color = kCaseWood,
                                         .surface = kWood});
    base["components"].push_back(BoxCollider({1.4f, 0.84f, depth}));
    AddProp(scene, {.id = "trophy_case_back",
                    .at = {x, 1.45f, wall - 0.015f},
                    .size = {1.4f, 1.2f, 0.03f},
                    .color = {0.28f, 0.06f, 0.07f}});
    AddProp(scene, {.id = "trophy_case_shelf",
                    .at = {x, 1.45f, z},
                    .size = {1.32f, 0.03f, depth - 0.06f},
                    .color = kCaseWood});
    AddProp(scene, {.id = "trophy_case_top",
                    .at = {x, 2.08f, z + 0.01f},
                    .size = {1.48f, 0.08f, depth + 0.04f},
                    .color = kCaseWood,
                    .surface = kWood});
    const struct {
        const char* mesh;
        float dx, y, w, h;
        Rgb color;
    } trophies[] = {{"Cylinder", -0.4f, 0.98f, 0.12f, 0.28f, kGold},
                    {"Cylinder", 0.25f, 1.0f, 0.14f, 0.32f, kSilver},
                    {"Sphere", -0.3f, 1.56f, 0.16f, 0.16f, kGold},
                    {nullptr, 0.35f, 1.64f, 0.26f, 0.34f, kSilver}};
    int n = 0;
    for (const auto& t : trophies)
        AddProp(scene, {.id = "trophy_" + std::to_string(++n),
                        .at = {x + t.dx, t.y, z + 0.03f},
                        .mesh = t.mesh,
                        .size = {t.w, t.h, t.mesh == nullptr ? 0.03f : t.w},
                        .color = t.color,
                        .emission = {t.color.r * 0.08f, t.color.g * 0.08f, t.color.b * 0.08f}});
    scene.Add({.id = "trophy_case_light", .name = "Light", .at = {x, 1.95f, z + 0.05f}},
              {PointLight({.color = {1.0f, 0.82f, 0.55f}, .intensity = 0.7, .range = 1.6})});
}

// The crucifix over the head of the stairs, seen the whole way up: a dark cross with the pale
// figure on it and a candle on the shelf beneath.
void AddStairsCrucifix(Scene& scene) {
    constexpr float x = 21.2f, wall = 22 - kWallHalf, y = U + 1.95f;
    HangCross(scene, {.id = "stairs_cross", .at = {x, y, wall - 0.02f}, .side = W::North, .height = 1.2f});
    const Rgb flesh{0.72f, 0.66f, 0.56f};
    const float z = wall - 0.07f;
    AddProp(scene, {.id = "stairs_cross_body",
                    .at = {x, y - 0.05f, z},
                    .mesh = "Capsule",
                    .size = {0.11f, 0.56f, 0.08f},
                    .color = flesh});
    AddProp(scene, {.id = "stairs_cross_head",
                    .at = {x + 0.02f, y + 0.27f, z - 0.01f},
                    .pitch = 20,
                    .mesh = "Sphere",
                    .size = {0.09f, 0.1f, 0.09f},
                    .color = flesh});
    for (int side = -1; side <= 1; side += 2)
        AddProp(scene, {.id = side < 0 ? "stairs_cross_arm_l" : "stairs_cross_arm_r",
                        .at = {x + 0.17f * static_cast<float>(side), y + 0.25f, z},
                        .roll = 70.0f * static_cast<float>(side),
                        .mesh = "Capsule",
                        .size = {0.045f, 0.34f, 0.045f},
                        .color = flesh});
    AddProp(scene, {.id = "stairs_cross_shelf",
                    .at = {x, U + 1.05f, wall - 0.1f},
                    .size = {0.4f, 0.04f, 0.2f},
                    .color = {0.3f, 0.2f, 0.12f}});
    AddCandle(scene, {.id = "stairs_cross_candle",
                      .x = x,
                      .z = wall - 0.1f,
                      .base = U + 1.07f,
                      .height = 0.14f,
                      .light = 0.9});
}

}  // namespace

void AddWayfinding(Scene& scene) {
    HangSigns(scene);
    AddTrophyCase(scene);
    AddStairsCrucifix(scene);
}

}  // namespace schoolgen
