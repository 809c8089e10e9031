/*
 * Furnishes the ground floor with furniture, wall fittings and litter by adding objects to the
 * Scene it is given, and sets out the yard beyond the exit. DressGroundFloor calls one helper per
 * area; the helpers share no state but the scene, and they pass literal coordinates to AddProp,
 * Hang or a more specialised builder. Free-standing objects give their centre, with y measured
 * from a floor at 0, while wall fittings name a side, the wall's coordinate and a distance along
 * it. AddOutside is a separate entry point that DressGroundFloor does not call.
 */
#include <string>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The dressing of the ground floor, and the yard outside the exit.
namespace schoolgen {
namespace {

using W = WallSide;
// A namespace-scope constexpr is private to its source file, so another file can define the same
// name without a clash.
constexpr Rgb kDarkWood = {0.32f, 0.22f, 0.14f};

// On the start room's window sill, where a child looks out at the moon, a little carved owl: the
// "Epic" object, which shows the hidden logo to whoever stares at it long enough on the first day.
void AddOwl(Scene& scene) {
    // Here sill is the height of the board's upper face, and both the board and the owl derive
    // their centres from it. Changing it moves the two together.
    constexpr float x = 0.2f, sill = 1.0f, z = 21.35f;
    constexpr Rgb kOak = {0.42f, 0.3f, 0.18f};
    // The board is 0.04 thick and centred 0.02 below sill, so it spans 0.96 to 1.00 and its top
    // lands exactly on sill.
    AddProp(scene, {.id = "start_window_sill",
                    .at = {0.19f, sill - 0.02f, 21},
                    .size = {0.18f, 0.04f, 1.5f},
                    .color = {0.5f, 0.46f, 0.4f}});
    // The centre is half the collider's 0.26 height above the sill, so the box runs from 1.00 to
    // 1.26 and rests on the board. The yaw of 90 turns the owl's local +z, the side its eyes are
    // on, towards +x, away from the west wall and into the room.
    ordered_json& owl = scene.Add({.id = "owl", .name = "Carved owl", .at = {x, sill + 0.13f, z}, .yaw = 90},
                                  {BoxCollider({0.14f, 0.26f, 0.14f})});
    // Add returns a reference to the new object, and the tag is written before the parts below are
    // added. Keep that order, so that nothing depends on the reference staying valid after later
    // additions.
    owl["tag"] = "Epic";
    // Positions in this table are relative to the owl's centre. The glow defaults to black, so the
    // body and head, which leave it out, give off no light and the eyes alone shine faintly.
    const struct {
        const char* id;
        const char* mesh;
        Vec3 at, size;
        Rgb color;
        Rgb glow{};
    } parts[] = {{"body", "Sphere", {0, -0.04f, 0}, {0.12f, 0.17f, 0.11f}, kOak},
                 {"head", "Sphere", {0, 0.07f, 0.005f}, {0.11f, 0.1f, 0.1f}, kOak},
                 {"eyes",
                  nullptr,
                  {0, 0.075f, 0.05f},
                  {0.07f, 0.025f, 0.012f},
                  {0.85f, 0.65f, 0.2f},
                  {0.2f, 0.14f, 0.03f}}};
    // Each part names "owl" as its parent, which must match the id given above, so moving or
    // turning the owl carries its parts along. The parts get a mesh but no collider; the one box
    // on the parent stands for the whole figure.
    for (const auto& p : parts)
        scene.Add({.id = std::string("owl_") + p.id, .name = "Owl part", .at = p.at, .parent = "owl"},
                  {Mesh({.mesh = p.mesh, .size = p.size, .color = p.color, .emission = p.glow})});
}

// start room: a night stand by the bed, the cross over it, a page or two on the floor
void DressStartRoom(Scene& scene) {
    // A centre height of half the size puts an object on the floor: 0.54 / 2 = 0.27. Change a
    // height in this file and the y beside it has to follow.
    AddProp(scene, {.id = "start_nightstand",
                    .at = {0.32f, 0.27f, 20.0f},
                    .size = {0.42f, 0.54f, 0.4f},
                    .color = kDarkWood,
                    .solid = true});
    // A cross takes a position rather than a wall coordinate, and it is set 0.12 into the room
    // from the wall line, here x = 0. The east cross in the entrance hall does the same from the
    // other direction, at 44.88 for a wall at 45.
    HangCross(scene, {.id = "start_cross", .at = {0.12f, 1.75f, 18.5f}, .side = W::West, .height = 0.42f});
    AddPaper(scene, {.id = "start_paper_1", .x = 4.7f, .z = 18.2f, .yaw = 25});
    // For a north or south wall, wall is a z coordinate and corner an x, so this web hangs where z
    // = 26 meets x = 0. For east and west walls the two swap axes.
    AddCobweb(scene, {.id = "start_web", .room = "start_room", .side = W::North, .wall = 26, .corner = 0});
    AddOwl(scene);
}

// the corridors: radiators, notice boards, coat hooks, lost papers
void DressCorridors(Scene& scene) {
    // A west or east wall lies at a fixed x and along runs in z, so this radiator is at x = 6, z =
    // 15. On the north and south walls below, wall is the z and along the x.
    AddRadiator(scene, {.id = "pasillo_radiator", .on = {.side = W::West, .wall = 6, .along = 15}});
    AddCoatHooks(scene,
                 {.id = "pasillo_hooks", .on = {.side = W::East, .wall = 9, .along = 14.8f}, .coats = 2});
    AddRadiator(scene, {.id = "pass1_radiator", .on = {.side = W::South, .wall = 9, .along = 12.5f}});
    AddNoticeBoard(scene, {.id = "pass1_board", .on = {.side = W::South, .wall = 9, .along = 17}});
    AddCoatHooks(scene,
                 {.id = "pass1_hooks", .on = {.side = W::North, .wall = 12, .along = 10.55f}, .coats = 3});
    AddPaper(scene, {.id = "pass1_paper_1", .x = 15.2f, .z = 10.2f, .yaw = 70});
    AddPaper(scene, {.id = "pass1_paper_2", .x = 15.6f, .z = 10.6f, .yaw = 130});
    AddRadiator(scene, {.id = "pass2_radiator", .on = {.side = W::West, .wall = 22, .along = 16.5f}});
    AddNoticeBoard(scene, {.id = "pass2_board", .on = {.side = W::West, .wall = 22, .along = 6.5f}});
    // The smear is given the wall colour of its own room as its ground, looked up from the palette
    // so that it follows a change of the room's colours. The id must exist in the room table,
    // because the result of RoomById is dereferenced directly.
    AddSmear(scene, {.id = "pass2_smear",
                     .on = {.side = W::West, .wall = 22, .along = 7.8f},
                     .y = 1.2f,
                     .width = 0.5f,
                     .ground = PaletteOf(*RoomById("floor1_pass2")).wall});
    AddRadiator(scene, {.id = "pass3_radiator", .on = {.side = W::South, .wall = 0, .along = 16.5f}});
    AddNoticeBoard(scene, {.id = "pass3_board", .on = {.side = W::South, .wall = 0, .along = 21}});
    AddCoatHooks(scene,
                 {.id = "pass4_hooks", .on = {.side = W::South, .wall = 0, .along = 28.5f}, .coats = 2});
    AddRadiator(scene, {.id = "pass4_radiator", .on = {.side = W::South, .wall = 0, .along = 34}});
}

// kitchens: the range with its hood and pots, the sink in the counter, the scullery's tub
void DressKitchens(Scene& scene) {
    // The range is 0.9 high and stands on the floor, so its top is at 0.9. The two pots below rely
    // on that height.
    AddProp(scene, {.id = "kitchen_range",
                    .at = {16.6f, 0.45f, 17.6f},
                    .size = {0.7f, 0.9f, 1.2f},
                    .color = {0.2f, 0.2f, 0.21f},
                    .surface = kMetal,
                    .solid = true});
    // The hood spans 1.95 to 2.35, which leaves about a metre of clear space above the range top
    // for the pots. It shares the range's z of 17.6, so the two move as a pair.
    AddProp(scene, {.id = "kitchen_hood",
                    .at = {16.68f, 2.15f, 17.6f},
                    .size = {0.6f, 0.4f, 1.0f},
                    .color = {0.3f, 0.3f, 0.3f}});
    // Size is the full extent for cylinders too: the pot's lower face is at 1.02 - 0.24 / 2 =
    // 0.90, the top of the range.
    AddProp(scene, {.id = "kitchen_pot_1",
                    .at = {16.55f, 1.02f, 17.3f},
                    .mesh = "Cylinder",
                    .size = {0.32f, 0.24f, 0.32f},
                    .color = {0.35f, 0.35f, 0.36f}});
    // The lower pot needs a lower centre to rest on the same surface: 0.98 - 0.16 / 2 = 0.90.
    AddProp(scene, {.id = "kitchen_pot_2",
                    .at = {16.6f, 0.98f, 17.95f},
                    .mesh = "Cylinder",
                    .size = {0.26f, 0.16f, 0.26f},
                    .color = {0.3f, 0.22f, 0.15f}});
    // The basin is a dark slab only 0.02 thick, from 0.925 to 0.945, that gives the look of a sink
    // without a hollow being modelled.
    AddProp(scene, {.id = "kitchen_sink_basin",
                    .at = {14.2f, 0.935f, 19.45f},
                    .size = {0.6f, 0.02f, 0.45f},
                    .color = {0.12f, 0.12f, 0.13f}});
    AddProp(scene, {.id = "kitchen_tap",
                    .at = {14.2f, 1.05f, 19.72f},
                    .mesh = "Cylinder",
                    .size = {0.04f, 0.28f, 0.04f},
                    .color = {0.6f, 0.6f, 0.62f}});
    AddCobweb(scene,
              {.id = "kitchen_web", .room = "kitchen_big", .side = W::South, .wall = 12, .corner = 17});
    AddProp(scene, {.id = "scullery_pot_1",
                    .at = {15.2f, 1.02f, 25.5f},
                    .mesh = "Cylinder",
                    .size = {0.34f, 0.26f, 0.34f},
                    .color = {0.3f, 0.3f, 0.31f}});
    AddProp(scene, {.id = "scullery_pot_2",
                    .at = {15.85f, 0.97f, 25.6f},
                    .mesh = "Cylinder",
                    .size = {0.24f, 0.14f, 0.24f},
                    .color = {0.32f, 0.2f, 0.12f}});
    // This tub is marked solid, unlike the pots and the bucket in the same room, which leave the
    // flag at its default.
    AddProp(scene, {.id = "scullery_tub",
                    .at = {14.3f, 0.32f, 21.0f},
                    .mesh = "Cylinder",
                    .size = {0.75f, 0.64f, 0.75f},
                    .color = {0.42f, 0.3f, 0.2f},
                    .surface = kWood,
                    .solid = true});
    AddProp(scene, {.id = "scullery_bucket",
                    .at = {10.2f, 0.16f, 22.3f},
                    .mesh = "Cylinder",
                    .size = {0.3f, 0.32f, 0.3f},
                    .color = {0.3f, 0.34f, 0.4f}});
    AddCobweb(scene,
              {.id = "scullery_web", .room = "kitchen_small", .side = W::North, .wall = 26, .corner = 9});
}

// baths: the long mirror over the basins, their taps, a handprint on the glass
void DressBaths(Scene& scene) {
    // The mirror is 2.8 wide about z = 6, so it runs from 4.6 to 7.4 and covers the three taps at
    // z = 5, 6 and 7. Its slight emission keeps the glass from going fully black in the dark.
    Hang(scene, {.id = "bath_mirror",
                 .on = {.side = W::West, .wall = 6, .along = 6},
                 .y = 1.6f,
                 .size = {2.8f, 0.7f, 0.02f},
                 .color = {0.5f, 0.55f, 0.58f},
                 .emission = {0.02f, 0.025f, 0.03f}});
    // The loop index is the offset in metres along z, while the ids count from 1: i = 0 gives
    // bath_tap_1 at z = 5 and i = 2 gives bath_tap_3 at z = 7.
    for (int i = 0; i < 3; ++i)
        AddProp(scene, {.id = "bath_tap_" + std::to_string(i + 1),
                        .at = {6.16f, 0.98f, 5.0f + static_cast<float>(i)},
                        .mesh = "Cylinder",
                        .size = {0.04f, 0.22f, 0.04f},
                        .color = {0.62f, 0.62f, 0.64f}});
    // The wall coordinate is 6.025 instead of 6 because the mirror in front of the wall is 0.02
    // deep; at 6 the print would be hidden behind the glass. The ground colour repeats the
    // mirror's colour for the same reason, so change them together.
    AddSmear(scene, {.id = "bath_handprint",
                     .on = {.side = W::West, .wall = 6.025f, .along = 6.6f},
                     .y = 1.55f,
                     .width = 0.2f,
                     .ground = {0.5f, 0.55f, 0.58f}});
    AddProp(scene, {.id = "bath_drain",
                    .at = {10, 0.003f, 6},
                    .mesh = "Plane",
                    .size = {0.2f, 0, 0.2f},
                    .color = {0.05f, 0.05f, 0.05f}});
    AddProp(scene, {.id = "bath_puddle",  // the water that stands round the blocked drain
                    .at = {10.3f, 0.002f, 5.8f},
                    .yaw = 30,
                    .mesh = "Cylinder",
                    .size = {1.3f, 0.002f, 0.8f},
                    .color = {0.12f, 0.13f, 0.11f},
                    .emission = {0.012f, 0.014f, 0.012f}});
    AddProp(scene, {.id = "bath_bucket",
                    .at = {13.5f, 0.17f, 8.4f},
                    .mesh = "Cylinder",
                    .size = {0.32f, 0.34f, 0.32f},
                    .color = {0.45f, 0.2f, 0.15f}});
    AddCobweb(scene, {.id = "bath_web", .room = "baths", .side = W::East, .wall = 14, .corner = 9});
    // each toilet its own: a mop left in the first, the second's floor awash from a leaking
    // cistern, the third's bin knocked over and its paper strewn
    AddProp(scene, {.id = "bath1_mop",
                    .at = {7.95f, 0.6f, 2.7f},
                    .roll = 12,
                    .mesh = "Cylinder",
                    .size = {0.03f, 1.2f, 0.03f},
                    .color = {0.45f, 0.38f, 0.28f}});
    AddProp(scene, {.id = "bath1_mop_head",
                    .at = {8.06f, 0.06f, 2.7f},
                    .mesh = "Cylinder",
                    .size = {0.22f, 0.12f, 0.22f},
                    .color = {0.5f, 0.5f, 0.44f}});
    // The water is a disc 0.002 thick whose top is 3 mm above the floor. A surface at exactly
    // floor height would flicker against the floor.
    AddProp(scene, {.id = "bath2_flood",
                    .at = {9.9f, 0.002f, 1.2f},
                    .mesh = "Cylinder",
                    .size = {2.2f, 0.002f, 1.9f},
                    .color = {0.1f, 0.12f, 0.1f},
                    .emission = {0.01f, 0.014f, 0.01f}});
    // Pitching the cylinder by 90 degrees lays it on its side, so the height of its centre is now
    // its radius, 0.26 / 2 = 0.13, and not half of its 0.34 length.
    AddProp(scene, {.id = "bath3_bin",
                    .at = {13.3f, 0.13f, 2.3f},
                    .pitch = 90,
                    .yaw = 30,
                    .mesh = "Cylinder",
                    .size = {0.26f, 0.34f, 0.26f},
                    .color = {0.3f, 0.33f, 0.3f}});
    AddPaper(scene, {.id = "bath3_paper_1", .x = 12.8f, .z = 2.1f, .yaw = 40});
    AddPaper(scene, {.id = "bath3_paper_2", .x = 12.4f, .z = 2.5f, .yaw = 110});
}

// generator room: the fuse box, the cable up the wall and along the ceiling, barrels
void DressGeneratorRoom(Scene& scene) {
    Hang(scene, {.id = "switch_fusebox",
                 .on = {.side = W::East, .wall = 22, .along = 4.2f},
                 .y = 1.5f,
                 .size = {0.5f, 0.6f, 0.1f},
                 .color = {0.36f, 0.38f, 0.36f}});
    // The sign hangs on the fuse box, not on the wall: the box is 0.1 deep, so its front is at 22
    // - 0.1 = 21.9, the value used as the wall here. A deeper box would swallow the sign unless
    // this moves too.
    Hang(scene, {.id = "switch_warning",
                 .on = {.side = W::East, .wall = 21.9f, .along = 4.2f},
                 .y = 1.6f,
                 .size = {0.3f, 0.2f, 0.01f},
                 .color = {0.7f, 0.55f, 0.05f}});
    // The cable climbs from 1.25 to 2.95 at z = 6, ending at the height where the ceiling run
    // begins.
    Hang(scene, {.id = "switch_cable",
                 .on = {.side = W::East, .wall = 22, .along = 6.0f},
                 .y = 2.1f,
                 .size = {0.05f, 1.7f, 0.05f},
                 .color = {0.06f, 0.06f, 0.06f}});
    // Centred on z = 4.5 and 3 long, this run reaches from z = 3 to z = 6 and meets the top of the
    // wall cable at its far end.
    AddProp(scene, {.id = "switch_cable_ceiling",
                    .at = {21.9f, 2.95f, 4.5f},
                    .size = {0.05f, 0.05f, 3.0f},
                    .color = {0.06f, 0.06f, 0.06f}});
    AddProp(scene, {.id = "switch_barrel_1",
                    .at = {21.5f, 0.45f, 8.45f},
                    .mesh = "Cylinder",
                    .size = {0.6f, 0.9f, 0.6f},
                    .color = {0.25f, 0.3f, 0.22f},
                    .solid = true});
    AddProp(scene, {.id = "switch_barrel_2",
                    .at = {20.8f, 0.45f, 8.55f},
                    .mesh = "Cylinder",
                    .size = {0.6f, 0.9f, 0.6f},
                    .color = {0.4f, 0.16f, 0.1f},
                    .solid = true});
    AddCobweb(scene, {.id = "switch_web", .room = "switch_zone", .side = W::West, .wall = 14, .corner = 3});
}

// gym: wall bars, a climbing rope, the hoop, a second mat and a ball left out
void DressGym(Scene& scene) {
    // Hang returns the new object, and a box collider of the same size is appended to its
    // components so that the bars block movement. The size is written twice, so both copies must
    // change together. At y = 1.3 and 2.6 high, the bars start at the floor.
    Hang(scene, {.id = "gym_wallbars",
                 .on = {.side = W::West, .wall = 25, .along = 9.5f},
                 .y = 1.3f,
                 .size = {3.0f, 2.6f, 0.08f},
                 .color = {0.6f, 0.45f, 0.3f},
                 .surface = kWallBars})["components"]
        .push_back(BoxCollider({3.0f, 2.6f, 0.08f}));
    // The rope spans 0.4 to 3.0, so its lower end hangs clear of the floor.
    AddProp(scene, {.id = "gym_rope",
                    .at = {33, 1.7f, 8},
                    .mesh = "Cylinder",
                    .size = {0.05f, 2.6f, 0.05f},
                    .color = {0.5f, 0.42f, 0.28f}});
    Hang(scene, {.id = "gym_backboard",
                 .on = {.side = W::North, .wall = 22, .along = 31},
                 .y = 2.55f,
                 .size = {1.2f, 0.8f, 0.04f},
                 .color = {0.7f, 0.7f, 0.68f}});
    // The hoop shares the backboard's x of 31 and reaches from z = 21.425 to 21.875, just short of
    // the board's face near 21.96. Its height of 2.25 is close to the board's lower edge at 2.15.
    AddProp(scene, {.id = "gym_hoop",
                    .at = {31, 2.25f, 21.65f},
                    .mesh = "Cylinder",
                    .size = {0.45f, 0.02f, 0.45f},
                    .color = {0.6f, 0.25f, 0.08f}});
    AddProp(scene, {.id = "gym_mat_2",
                    .at = {26.3f, 0.05f, 13.5f},
                    .size = {1.0f, 0.1f, 2.0f},
                    .color = {0.2f, 0.28f, 0.42f}});
    AddProp(scene, {.id = "gym_ball",
                    .at = {34, 0.12f, 6.5f},
                    .mesh = "Sphere",
                    .size = {0.24f, 0.24f, 0.24f},
                    .color = {0.6f, 0.28f, 0.1f}});
    AddCobweb(scene, {.id = "gym_web", .room = "gym", .side = W::North, .wall = 22, .corner = 25});
    for (int i = 0; i < 3; ++i)  // the court's half-way line and its two ends
        AddProp(scene, {.id = "gym_line_" + std::to_string(i + 1),
                        .at = {31, 0.003f, 5.5f + 7.0f * static_cast<float>(i)},
                        .mesh = "Plane",
                        .size = {10.5f, 0, 0.06f},
                        .color = {0.7f, 0.66f, 0.56f}});
}

// entrance hall: the statue in the corner, a cross over the exit, the board, a mat at the door
void DressEntranceHall(Scene& scene) {
    // The top of the plinth is at 0.9, and both the statue and the votive candle below are placed
    // on that height.
    AddProp(scene, {.id = "entrance_plinth",
                    .at = {44.3f, 0.45f, 0.9f},
                    .size = {0.6f, 0.9f, 0.6f},
                    .color = {0.4f, 0.38f, 0.35f},
                    .solid = true});
    // The figure is 1.3 tall about 1.55, so it stands from 0.9, the plinth's top, to 2.2. The head
    // below starts at 2.175 and overlaps it slightly, which leaves no gap at the neck.
    AddProp(scene, {.id = "entrance_statue",
                    .at = {44.3f, 1.55f, 0.9f},
                    .mesh = "Capsule",
                    .size = {0.38f, 1.3f, 0.38f},
                    .color = {0.6f, 0.58f, 0.55f}});
    AddProp(scene, {.id = "entrance_statue_head",
                    .at = {44.3f, 2.28f, 0.9f},
                    .mesh = "Sphere",
                    .size = {0.18f, 0.21f, 0.18f},
                    .color = {0.62f, 0.6f, 0.57f}});
    HangCross(scene, {.id = "entrance_cross", .at = {44.88f, 2.95f, 5}, .side = W::East, .height = 0.6f});
    // The base of 0.9 puts the candle on the plinth. Its x and z lie near one corner of the
    // plinth's 0.6 square, clear of the statue in the middle.
    AddCandle(
        scene,
        {.id = "entrance_votive", .x = 44.05f, .z = 1.15f, .base = 0.9f, .height = 0.12f, .light = 1.3});
    AddNoticeBoard(scene, {.id = "entrance_board", .on = {.side = W::West, .wall = 37, .along = 6}});
    AddProp(scene, {.id = "entrance_mat",
                    .at = {44.0f, 0.004f, 5},
                    .mesh = "Plane",
                    .size = {1.2f, 0, 1.8f},
                    .color = {0.18f, 0.1f, 0.08f}});
}

}  // namespace

// The areas do not depend on one another's results; the order here only decides the order in which
// objects enter the scene.
void DressGroundFloor(Scene& scene) {
    DressStartRoom(scene);
    DressCorridors(scene);
    DressKitchens(scene);
    DressBaths(scene);
    DressGeneratorRoom(scene);
    DressGym(scene);
    DressEntranceHall(scene);
}

// Outside the exit: the yard the escape shot runs across, its path and one street lamp.
void AddOutside(Scene& scene) {
    // The yard lies at -0.02 and its path at -0.01, so the path shows above the yard and both stay
    // below the indoor floor at 0. Bringing any two of them level would make their surfaces
    // flicker.
    AddProp(scene, {.id = "yard",
                    .at = {60, -0.02f, 5},
                    .mesh = "Plane",
                    .size = {30, 0, 40},
                    .color = {0.2f, 0.2f, 0.19f},
                    .surface = kPlaster});
    AddProp(scene, {.id = "yard_path",
                    .at = {52.5f, -0.01f, 5.8f},
                    .mesh = "Plane",
                    .size = {15, 0, 1.8f},
                    .color = {0.28f, 0.26f, 0.24f}});
    AddProp(scene, {.id = "yard_lamp_post",
                    .at = {50, 2.0f, 8.6f},
                    .mesh = "Cylinder",
                    .size = {0.1f, 4.0f, 0.1f},
                    .color = {0.15f, 0.15f, 0.16f}});
    // The lamp head is shifted 0.2 from the post towards lower z, the side the path is on, and its
    // underside at 3.99 just overlaps the post's top at 4.0.
    AddProp(scene, {.id = "yard_lamp",
                    .at = {50, 4.05f, 8.4f},
                    .size = {0.3f, 0.12f, 0.5f},
                    .color = {0.1f, 0.1f, 0.1f},
                    .emission = {0.9f, 0.65f, 0.35f}});
    // Emission makes the lamp head itself look lit, while this separate object lights the yard. It
    // sits 0.25 below the centre of the head, outside the box.
    scene.Add({.id = "yard_lamp_light", .name = "Light", .at = {50, 3.8f, 8.2f}},
              {PointLight({.color = {1.0f, 0.7f, 0.42f}, .intensity = 2.8, .range = 10})});
    // the lamp over the door, outside, so the school's face shows against the night
    AddProp(scene, {.id = "exit_outside_lamp",
                    .at = {kExitX + 0.18f, 2.75f, kExitZ},
                    .size = {0.16f, 0.2f, 0.3f},
                    .color = {0.1f, 0.1f, 0.1f},
                    .emission = {0.8f, 0.75f, 0.6f}})["components"]
        .push_back(PointLight({.color = {0.9f, 0.85f, 0.7f}, .intensity = 1.8, .range = 6}));
    // The posts stand at z = 3.6 and 8.0, evenly about the path's centre line of 5.8, leaving an
    // opening of 4.1 between their faces.
    for (int i = 0; i < 2; ++i)
        AddProp(scene, {.id = "yard_gate_post_" + std::to_string(i + 1),
                        .at = {58, 0.9f, i == 0 ? 3.6f : 8.0f},
                        .size = {0.3f, 1.8f, 0.3f},
                        .color = {0.3f, 0.28f, 0.26f}});
}

}  // namespace schoolgen
