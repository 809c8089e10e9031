/*
 * Furnishes the upper floor by adding fixed objects to the Scene it is given. DressUpperFloor runs
 * one helper per room, and the helpers share no state but that scene. Heights are written as an
 * offset from U, the floor's level, except for the skeleton's parts, which are placed relative to
 * their parent object. Builders that work out their own height are given the level as floorY
 * instead. Objects resting on others repeat the supporting height as a plain number, so furniture
 * and the things on it have to be changed together.
 */
#include <string>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The dressing of the upper floor.
namespace schoolgen {
namespace {

using W = WallSide;
// Add U to any new height in world coordinates; without it the object would be placed relative to
// the ground floor.
constexpr float U = kFloor2;  // the floor every height here stands on
constexpr Rgb kDarkWood = {0.32f, 0.22f, 0.14f};

// the upper hall: the skeleton on its stand, waiting for its head, its cloak and a bone
void DressUpperHall(Scene& scene) {
    struct Bone {
        const char* id;
        const char* mesh;
        Vec3 at, size;
        float roll = 0;
    };
    // Offsets are from the skeleton's own origin, so U is not added. The list holds a left leg but
    // neither a right leg nor a skull, which leaves those places empty. The pole, 0.14 behind the
    // centre, clears the back of the ribs at 0.11 and rises from the stand at -0.85.
    const Bone skeleton[] = {
        {.id = "ribs", .mesh = "Sphere", .at = {0, 0.38f, 0}, .size = {0.34f, 0.42f, 0.22f}},
        {.id = "pelvis", .mesh = "Box", .at = {0, -0.12f, 0}, .size = {0.3f, 0.14f, 0.14f}},
        {.id = "arm_l",
         .mesh = "Capsule",
         .at = {-0.21f, 0.2f, 0},
         .size = {0.05f, 0.66f, 0.05f},
         .roll = -4},
        {.id = "arm_r", .mesh = "Capsule", .at = {0.21f, 0.2f, 0}, .size = {0.05f, 0.66f, 0.05f}, .roll = 4},
        {.id = "leg_l", .mesh = "Capsule", .at = {-0.09f, -0.52f, 0}, .size = {0.06f, 0.72f, 0.06f}},
        {.id = "stand", .mesh = "Cylinder", .at = {0, -0.85f, -0.12f}, .size = {0.4f, 0.04f, 0.4f}},
        {.id = "pole", .mesh = "Cylinder", .at = {0, 0.0f, -0.14f}, .size = {0.03f, 1.7f, 0.03f}},
    };
    for (const Bone& b : skeleton) {
        // The ids are C strings, where == would compare addresses, so each is wrapped in a
        // std::string to compare the text. The two matches get a dark metal colour and the
        // remaining parts a bone colour.
        const bool metal = std::string(b.id) == "stand" || std::string(b.id) == "pole";
        // The parent id is case-sensitive text and must match the skeleton object exactly. The
        // prefix keeps generic names such as "stand" distinct from other ids in the scene.
        scene.Add({.id = std::string("skeleton_") + b.id,
                   .name = "Skeleton part",
                   .at = b.at,
                   .roll = b.roll,
                   .parent = "Skeleton"},
                  {Mesh({.mesh = b.mesh,
                         .size = b.size,
                         .color = metal ? Rgb{0.2f, 0.2f, 0.22f} : Rgb{0.82f, 0.79f, 0.7f}})});
    }
    // This builder takes the level of the floor in floorY rather than a finished height, so U is
    // passed alone and no offset is added.
    AddNoticeBoard(scene,
                   {.id = "hall_board", .on = {.side = W::South, .wall = 12, .along = 11.5f}, .floorY = U});
    AddRadiator(scene,
                {.id = "hall_radiator", .on = {.side = W::North, .wall = 16, .along = 7.1f}, .floorY = U});
    // A cross does take a finished height, so U is part of its y. Its x is 0.12 inside the wall at
    // 6.
    HangCross(scene, {.id = "hall_cross", .at = {6.12f, U + 2.3f, 14}, .side = W::West, .height = 0.5f});
    AddCobweb(scene, {.id = "hall_web", .room = "skeleton_zone", .side = W::North, .wall = 16, .corner = 6});
}

// classrooms: the cross over the board, the teacher's chair, a bookshelf, a globe, papers
void DressClassrooms(Scene& scene) {
    for (int i = 0; i < 2; ++i) {
        const std::string n = "class" + std::to_string(i + 1);
        // The board and the desk are tracked separately because they line up only in the first
        // room: 10.35 against 10.3 there, but 12.7 against 16.2 in the second.
        const float boardX = i == 0 ? 10.35f : 12.7f, deskX = i == 0 ? 10.3f : 16.2f;
        HangCross(scene,
                  {.id = n + "_cross", .at = {boardX, U + 2.45f, 16.12f}, .side = W::South, .height = 0.4f});
        // The seat reaches 0.44 above the floor and alone is marked solid; the thin back below
        // leaves the flag at its default.
        AddProp(scene, {.id = n + "_chair",
                        .at = {deskX, U + 0.22f, 16.55f},
                        .size = {0.42f, 0.44f, 0.42f},
                        .color = kDarkWood,
                        .surface = kWood,
                        .solid = true});
        // The back stands at the edge of the seat nearer the south wall, z = 16.36 on a seat that
        // starts at 16.34, so the chair faces into the class. It begins at 0.45, just above the
        // seat.
        AddProp(scene, {.id = n + "_chair_back",
                        .at = {deskX, U + 0.7f, 16.36f},
                        .size = {0.42f, 0.5f, 0.04f},
                        .color = kDarkWood});
    }
    // At 25.78 with a depth of 0.36, the shelf's rear is at 25.96, just in front of the wall at
    // 26. Making it deeper means moving its centre too.
    AddProp(scene, {.id = "class1_shelf",
                    .at = {9.5f, U + 0.9f, 25.78f},
                    .size = {1.6f, 1.8f, 0.36f},
                    .color = {0.5f, 0.45f, 0.4f},
                    .surface = kBooks,
                    .solid = true});
    AddProp(scene, {.id = "class1_globe",
                    .at = {10.0f, U + 0.92f, 17.1f},
                    .mesh = "Sphere",
                    .size = {0.26f, 0.26f, 0.26f},
                    .color = {0.25f, 0.35f, 0.3f}});
    AddPaper(scene, {.id = "class1_paper_1", .x = 9.0f, .z = 19.4f, .floorY = U, .yaw = 15});
    AddPaper(scene, {.id = "class1_paper_2", .x = 7.2f, .z = 21.6f, .floorY = U, .yaw = 100});
    AddCobweb(scene, {.id = "class1_web", .room = "classroom1", .side = W::North, .wall = 26, .corner = 6});
    AddProp(scene, {.id = "class2_cupboard",
                    .at = {16.3f, U + 0.95f, 25.72f},
                    .size = {1.2f, 1.9f, 0.46f},
                    .color = kDarkWood,
                    .surface = kWood,
                    .solid = true});
    AddPaper(scene, {.id = "class2_paper_1", .x = 14.4f, .z = 21.4f, .floorY = U, .yaw = 60});
}

// the lab: a glass cabinet, a drip stand by the bed, old blood on the sheet
void DressLab(Scene& scene) {
    AddProp(scene, {.id = "lab_cabinet",
                    .at = {9.5f, U + 0.95f, 6.32f},
                    .size = {1.4f, 1.9f, 0.4f},
                    .color = {0.3f, 0.32f, 0.32f},
                    .surface = kMetal,
                    .solid = true});
    // The pane is 0.01 thick and starts at 6.52, exactly where the cabinet's front ends (6.32 +
    // 0.4 / 2), so it lies on the face instead of being buried in it.
    AddProp(scene, {.id = "lab_cabinet_glass",
                    .at = {9.5f, U + 1.0f, 6.525f},
                    .size = {1.28f, 1.7f, 0.01f},
                    .color = {0.3f, 0.4f, 0.4f},
                    .emission = {0.03f, 0.045f, 0.045f}});
    // Both jars stand on top of the cabinet, 1.9 above the floor: 2.0 - 0.2 / 2 for this one and
    // 2.04 - 0.28 / 2 for the taller one.
    AddProp(scene, {.id = "lab_jar_1",
                    .at = {9.1f, U + 2.0f, 6.3f},
                    .mesh = "Cylinder",
                    .size = {0.16f, 0.2f, 0.16f},
                    .color = {0.45f, 0.5f, 0.35f}});
    AddProp(scene, {.id = "lab_jar_2",
                    .at = {9.85f, U + 2.04f, 6.3f},
                    .mesh = "Cylinder",
                    .size = {0.12f, 0.28f, 0.12f},
                    .color = {0.5f, 0.35f, 0.3f}});
    AddProp(scene, {.id = "lab_stand",
                    .at = {7.0f, U + 0.9f, 9.45f},
                    .mesh = "Cylinder",
                    .size = {0.03f, 1.8f, 0.03f},
                    .color = {0.6f, 0.6f, 0.62f}});
    // The bag hangs from 1.6 to 1.8, so its top is level with the top of the stand.
    AddProp(scene, {.id = "lab_drip",
                    .at = {7.0f, U + 1.7f, 9.5f},
                    .size = {0.12f, 0.2f, 0.05f},
                    .color = {0.5f, 0.3f, 0.28f}});
    // The stain is a flattened cylinder only 0.004 thick, lying from 0.801 to 0.805 so that it
    // shows as a mark on the bed and not as an object.
    AddProp(scene, {.id = "lab_bed_stain",
                    .at = {7.1f, U + 0.803f, 8.2f},
                    .yaw = 20,
                    .mesh = "Cylinder",
                    .size = {0.5f, 0.004f, 0.4f},
                    .color = {0.3f, 0.02f, 0.02f}});
}

// heads room: a second bookcase, the head's chair, a desk lamp's small pool of light, a portrait
void DressHeadsRoom(Scene& scene) {
    AddProp(scene, {.id = "heads_bookcase",
                    .at = {12.25f, U + 1.0f, 8.4f},
                    .size = {0.4f, 2.0f, 1.6f},
                    .color = {0.5f, 0.45f, 0.4f},
                    .surface = kBooks,
                    .solid = true});
    AddProp(scene, {.id = "heads_chair",
                    .at = {14.5f, U + 0.25f, 8.2f},
                    .size = {0.5f, 0.5f, 0.5f},
                    .color = {0.25f, 0.1f, 0.08f},
                    .solid = true});
    // As with the class chairs, the back is at the low z edge of the seat, so the chair faces
    // towards higher z, where the lamp and papers lie.
    AddProp(scene, {.id = "heads_chair_back",
                    .at = {14.5f, U + 0.8f, 7.97f},
                    .size = {0.5f, 0.65f, 0.05f},
                    .color = {0.25f, 0.1f, 0.08f}});
    // The light is appended to the lamp's own components, so it moves with the lamp. Its range of
    // 2.6 keeps the glow near the desk instead of filling the room.
    AddProp(scene, {.id = "heads_desk_lamp",
                    .at = {15.1f, U + 0.88f, 9.2f},
                    .mesh = "Cylinder",
                    .size = {0.2f, 0.16f, 0.2f},
                    .color = {0.1f, 0.3f, 0.15f},
                    .emission = {0.45f, 0.4f, 0.2f}})["components"]
        .push_back(PointLight({.color = {1.0f, 0.85f, 0.55f}, .intensity = 1.4, .range = 2.6}));
    // Hang has no floorY here, so U goes into y. The picture spans 1.3 to 2.1 above the floor.
    Hang(scene, {.id = "heads_portrait",
                 .on = {.side = W::South, .wall = 6, .along = 14},
                 .y = U + 1.7f,
                 .size = {0.6f, 0.8f, 0.03f},
                 .color = {0.16f, 0.12f, 0.1f}});
    AddProp(scene, {.id = "heads_papers",
                    .at = {14.1f, U + 0.785f, 9.1f},
                    .yaw = 15,
                    .mesh = "Plane",
                    .size = {0.3f, 0, 0.22f},
                    .color = {0.6f, 0.58f, 0.5f}});
}

// hole room: crates in a corner, a chair on its side, webs
void DressHoleRoom(Scene& scene) {
    AddProp(scene, {.id = "hole_crate_1",
                    .at = {17.45f, U + 0.3f, 11.5f},
                    .size = {0.7f, 0.6f, 0.6f},
                    .color = {0.36f, 0.27f, 0.17f},
                    .solid = true});
    // The upper crate starts at 0.83 - 0.45 / 2 = 0.605, a hair above the lower one's top at 0.6,
    // so the two faces do not coincide. The turn of 15 degrees makes the stack look carelessly
    // piled.
    AddProp(scene, {.id = "hole_crate_2",
                    .at = {17.5f, U + 0.83f, 11.45f},
                    .yaw = 15,
                    .size = {0.5f, 0.45f, 0.5f},
                    .color = {0.3f, 0.22f, 0.14f}});
    AddProp(scene, {.id = "hole_chair",
                    .at = {20.9f, U + 0.21f, 10.0f},
                    .yaw = 35,
                    .roll = 80,
                    .size = {0.42f, 0.42f, 0.42f},
                    .color = kDarkWood});
    AddCobweb(scene, {.id = "hole_web_1", .room = "hole_room", .side = W::East, .wall = 22, .corner = 12});
    AddCobweb(scene, {.id = "hole_web_2", .room = "hole_room", .side = W::West, .wall = 17, .corner = 6});
}

// the nuns' corridor: a cross, a candle on a small table, a portrait of a sister
void DressNunsCorridor(Scene& scene) {
    HangCross(scene, {.id = "nuns_cross", .at = {22.12f, U + 1.8f, 14}, .side = W::West, .height = 0.45f});
    AddProp(scene, {.id = "nuns_table",
                    .at = {22.3f, U + 0.4f, 15.6f},
                    .size = {0.4f, 0.8f, 0.6f},
                    .color = kDarkWood,
                    .solid = true});
    // The candle shares the table's x and z, and its base equals the table's height of 0.8. Moving
    // the table means changing all three.
    AddCandle(scene,
              {.id = "nuns_candle", .x = 22.3f, .z = 15.6f, .base = U + 0.8f, .height = 0.16f, .light = 1.0});
    Hang(scene, {.id = "nuns_portrait",
                 .on = {.side = W::West, .wall = 22, .along = 8},
                 .y = U + 1.6f,
                 .size = {0.7f, 0.9f, 0.03f},
                 .color = {0.14f, 0.11f, 0.1f}});
}

// the nuns' room: the cross over the radio, a kneeler before it, a wardrobe
void DressNunsRoom(Scene& scene) {
    HangCross(scene,
              {.id = "nunroom_cross", .at = {28.5f, U + 1.9f, 21.88f}, .side = W::North, .height = 0.6f});
    AddProp(scene, {.id = "nunroom_kneeler",
                    .at = {28.5f, U + 0.12f, 20.55f},
                    .size = {0.6f, 0.24f, 0.32f},
                    .color = kDarkWood,
                    .solid = true});
    // The rest is at 0.56 to 0.64, further towards the north wall than the step. It shares x =
    // 28.5 with the cross, so someone kneeling here faces the cross.
    AddProp(scene, {.id = "nunroom_kneeler_rest",
                    .at = {28.5f, U + 0.6f, 20.8f},
                    .size = {0.6f, 0.08f, 0.22f},
                    .color = kDarkWood});
    AddProp(scene, {.id = "nunroom_wardrobe",
                    .at = {28, U + 1.0f, 14.33f},
                    .size = {1.2f, 2.0f, 0.55f},
                    .color = {0.26f, 0.18f, 0.12f},
                    .surface = kWood,
                    .solid = true});
}

// the ritual room: the altar's black cloth, a great cross behind it, candles on the floor round
// the pray zone, bones, blood on the wall
void DressRitualRoom(Scene& scene) {
    // The cloth is 0.03 thick from 0.90 to 0.93. It is centred on z = 10, the same line as the
    // cross behind it and the middle candle of the ring.
    AddProp(scene, {.id = "ritual_cloth",
                    .at = {31.2f, U + 0.915f, 10},
                    .size = {0.9f, 0.03f, 2.1f},
                    .color = {0.06f, 0.02f, 0.02f}});
    HangCross(
        scene,
        {.id = "ritual_cross", .at = {31.88f, U + 1.9f, 10}, .side = W::East, .height = 1.3f, .black = true});
    struct Spot {
        float x, z;
    };
    // The spots mirror each other about z = 10: 8.6 with 11.4, and 8.1 with 11.9. The loop below
    // has its count written out, so a spot added here also needs a higher limit there.
    const Spot ring[] = {{.x = 28.6f, .z = 8.6f},
                         {.x = 28.2f, .z = 10.0f},
                         {.x = 28.6f, .z = 11.4f},
                         {.x = 29.9f, .z = 11.9f},
                         {.x = 29.9f, .z = 8.1f}};
    // Heights cycle with i % 3, giving 0.12, 0.16, 0.20, 0.12 and 0.16, so neighbours differ. Only
    // the candle at index 1, the middle one at z = 10, passes a non-zero light value; the other
    // four pass 0.
    for (int i = 0; i < 5; ++i)
        AddCandle(scene, {.id = "ritual_floor_candle_" + std::to_string(i + 1),
                          .x = ring[i].x,
                          .z = ring[i].z,
                          .base = U,
                          .height = 0.12f + 0.04f * static_cast<float>(i % 3),
                          .light = i == 1 ? 1.1 : 0});
    // bones lying on the floor
    struct Bone {
        float x, z, yaw, length;
    };
    const Bone bones[] = {{.x = 30.4f, .z = 11.9f, .yaw = 30, .length = 0.42f},
                          {.x = 30.6f, .z = 12.2f, .yaw = 110, .length = 0.36f},
                          {.x = 26.4f, .z = 7.0f, .yaw = 75, .length = 0.45f}};
    // A capsule stands upright by default, so the pitch of 90 lays it down and the yaw then sets
    // its direction on the floor. Its length goes in size y, and its centre is at half the 0.06
    // thickness, 0.03, so it rests on the floor.
    for (int i = 0; i < 3; ++i)
        AddProp(scene, {.id = "ritual_bone_" + std::to_string(i + 1),
                        .at = {bones[i].x, U + 0.03f, bones[i].z},
                        .pitch = 90,
                        .yaw = bones[i].yaw,
                        .mesh = "Capsule",
                        .size = {0.06f, bones[i].length, 0.06f},
                        .color = {0.8f, 0.77f, 0.68f}});
    // Half of its 0.18 height is 0.09, which sets the skull on the floor.
    AddProp(scene, {.id = "ritual_skull",
                    .at = {30.2f, U + 0.09f, 12.4f},
                    .yaw = 40,
                    .mesh = "Sphere",
                    .size = {0.17f, 0.18f, 0.2f},
                    .color = {0.82f, 0.78f, 0.7f}});
    // The smear needs both its own height, with U included, and the level of the floor in floorY.
    // The ground colour is read from the room's palette, so the id must name an existing room.
    AddSmear(scene, {.id = "ritual_smear",
                     .on = {.side = W::East, .wall = 32, .along = 11.6f},
                     .y = U + 1.25f,
                     .width = 0.8f,
                     .ground = PaletteOf(*RoomById("ritual_room")).wall,
                     .floorY = U,
                     .pooled = true});
    AddCobweb(scene, {.id = "ritual_web", .room = "ritual_room", .side = W::South, .wall = 6, .corner = 32});
}

}  // namespace

// Each helper adds to the scene independently, so a new room needs its own helper and a call here.
void DressUpperFloor(Scene& scene) {
    DressUpperHall(scene);
    DressClassrooms(scene);
    DressLab(scene);
    DressHeadsRoom(scene);
    DressHoleRoom(scene);
    DressNunsCorridor(scene);
    DressNunsRoom(scene);
    DressRitualRoom(scene);
}

}  // namespace schoolgen
