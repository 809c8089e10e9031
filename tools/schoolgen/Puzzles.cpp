#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The puzzles' objects: the elevator, the trap door, the wind-up doll, the ritual room, the hole,
// the hanging mannequin, the chain, the blood stains and the items that are not dealt.
namespace schoolgen {
namespace {

// The mannequin hangs by the neck from a hook in the hole room's ceiling, feet off the floor and a
// little turned; its body is one kinematic box that falls once the rope is cut.
void Mannequin(Scene& scene) {
    const float x = 21.2f, z = 6.8f, ceiling = kFloor2 + kRoomHeight;
    const float feet = kFloor2 + 0.35f, centre = feet + 0.85f;
    scene.Add({.id = "MannequinHook", .name = "Hook", .at = {x, ceiling - 0.03f, z}},
              {Mesh({.size = {0.12f, 0.06f, 0.12f}, .color = {0.2f, 0.2f, 0.22f}})});
    ordered_json& body = scene.Add({.id = "Mannequin",
                                    .name = "Mannequin",
                                    .at = {0, centre - ceiling + 0.03f, 0},
                                    .parent = "MannequinHook"});
    body["transform"]["rotation"] = Vec(4, 300, 3);
    body["tag"] = "Touchable";
    body["components"].push_back(BoxCollider({0.5f, 1.7f, 0.35f}));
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
    scene.Add({.id = "mannequin_noose", .name = "Noose", .at = {0, 0.57f, 0}, .parent = "Mannequin"},
              {Mesh({.mesh = "Cylinder", .size = {0.13f, 0.04f, 0.13f}, .color = {0.45f, 0.38f, 0.25f}})});
    // the rope runs from the noose behind the head up to the hook
    const float top = ceiling - 0.06f - centre, bottom = 0.6f;
    ordered_json& rope = scene.Add(
        {.id = "ManequinRope",
         .name = "ManequinRope",
         .at = {0, (top + bottom) / 2, -0.07f},
         .parent = "Mannequin"},
        {Mesh({.mesh = "Cylinder", .size = {0.03f, top - bottom, 0.03f}, .color = {0.5f, 0.42f, 0.28f}}),
         BoxCollider({0.12f, top - bottom, 0.12f})});
    rope["tag"] = "Touchable";
}

}  // namespace

void AddPuzzleObjects(Scene& scene) {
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
                                           .parent = "ElevatorCage"},
                                          {Trigger({1.2f, 0.8f, 1.2f})});
    cageTrigger["layer"] = kElevatorLayer;
    scene.Point({.id = "ElevatorItemPosition",
                 .name = "ElevatorItemPosition",
                 .at = {0, 0.2f, 0},
                 .parent = "ElevatorCage"});
    // its frame: corner posts, and a roof of steel mesh
    for (int i = 0; i < 4; ++i) {
        const float px = i % 2 == 0 ? -0.6f : 0.6f, pz = i < 2 ? -0.6f : 0.6f;
        scene.Add({.id = "cage_post_" + std::to_string(i + 1),
                   .name = "Cage post",
                   .at = {px, 1.05f, pz},
                   .parent = "ElevatorCage"},
                  {Mesh({.size = {0.05f, 2.0f, 0.05f}, .color = {0.3f, 0.3f, 0.32f}})});
    }
    scene.Add({.id = "cage_roof", .name = "Cage roof", .at = {0, 2.08f, 0}, .parent = "ElevatorCage"},
              {Mesh({.size = {1.28f, 0.05f, 1.28f}, .color = {0.3f, 0.3f, 0.32f}, .surface = kMetal})});
    scene.Add(
        {.id = "cage_back", .name = "Cage back", .at = {0, 0.9f, 0.62f}, .parent = "ElevatorCage"},
        {Mesh({.size = {1.2f, 1.6f, 0.03f}, .color = {0.24f, 0.24f, 0.26f}, .surface = kShutterSlats})});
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
                                          .yaw = 180},
                                         {Mesh({.size = {0.1f, 0.16f, 0.04f}, .color = {0.8f, 0.7f, 0.2f}}),
                                          BoxCollider({0.1f, 0.16f, 0.06f})});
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
    scene.Add({.id = "ElevatorNeedle", .name = "aguja", .at = {ex + 0.8f, kFloor2 + 1.6f, ez - 0.76f}},
              {Mesh({.size = {0.02f, 0.15f, 0.01f}, .color = {0.9f, 0.1f, 0.1f}})});
    scene.Add({.id = "ElevatorHelpNote",
               .name = "ElevatorHelpNote",
               .at = {ex + 1.2f, kFloor2 + 0.01f, ez - 1.2f}})["active"] = false;

    // start room: the trap door in the ceiling, nailed shut, and the wind-up doll on the bed
    ordered_json& trap = scene.Add(
        {.id = "TrapDoor", .name = "TrapDoor", .at = {3.6f, kRoomHeight + 0.05f, 23.8f}},
        {Mesh({.size = {1.2f, 0.06f, 1.6f}, .color = {0.34f, 0.24f, 0.15f}}),
         BoxCollider({1.2f, 0.06f, 1.6f}), Component("Rigidbody", {{"mass", 8}, {"isKinematic", true}})});
    trap["tag"] = "Touchable";
    scene.Add({.id = "TrapDoorTrigger", .name = "TrapDoorTrigger", .at = {3.6f, 2.0f, 23.8f}},
              {Trigger({1.6f, 2.0f, 2.0f})});
    scene.Add(
        {.id = "TrapDoorNunEntrance", .name = "NunEntranceTrigger", .at = {3.6f, kFloor2, 23.8f}})["active"] =
        false;
    ordered_json& board = scene.Add(
        {.id = "TrapDoorBlocker",
         .name = "TrapDoorBlocker",
         .at = {3.6f, kRoomHeight - 0.02f, 23.8f},
         .yaw = 20},
        {Mesh({.size = {1.6f, 0.04f, 0.18f}, .color = {0.45f, 0.32f, 0.18f}}),
         BoxCollider({1.6f, 0.04f, 0.18f}), Component("Rigidbody", {{"mass", 2}, {"isKinematic", true}})});
    board["tag"] = "Touchable";
    for (int i = 0; i < 2; ++i) {
        ordered_json& nail = scene.Add({.id = "TrapDoorNail_" + std::to_string(i + 1),
                                        .name = "Clavo",
                                        .at = {i == 0 ? -0.7f : 0.7f, -0.03f, 0},
                                        .parent = "TrapDoorBlocker"},
                                       {Mesh({.size = {0.03f, 0.03f, 0.03f}, .color = {0.6f, 0.6f, 0.62f}})});
        nail["tag"] = "Touchable";
    }
    for (int i = 0; i < 2; ++i) {
        ordered_json& nail = scene.Add({.id = "ElevatorNail_" + std::to_string(i + 1),
                                        .name = "Clavo",
                                        .at = {i == 0 ? -0.7f : 0.7f, 0, -0.03f},
                                        .parent = "ElevatorBlocker"},
                                       {Mesh({.size = {0.03f, 0.03f, 0.03f}, .color = {0.6f, 0.6f, 0.62f}})});
        nail["tag"] = "Touchable";
    }
    ordered_json& doll =
        scene.Add({.id = "WindUpDoll", .name = "WindUpDoll", .at = {0.75f, 0.62f, 18.0f}, .yaw = 90},
                  {Mesh({.mesh = "Capsule", .size = {0.16f, 0.3f, 0.12f}, .color = {0.75f, 0.6f, 0.55f}}),
                   BoxCollider({0.16f, 0.3f, 0.12f})});
    doll["tag"] = "Takeable";
    scene.Point({.id = "PlayerStart", .name = "PlayerStart", .at = {kSpawnX, 0, kSpawnZ}, .yaw = kSpawnYaw});
    scene.Add({.id = "ExitRoomTrigger", .name = "AnalyticsTrigger EXIT_ROOM", .at = {7.5f, 1, 20}},
              {Trigger({3, 2, 1.2f})});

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
    ordered_json& pray = scene.Add({.id = "PrayZone", .name = "PrayZone", .at = {30, kFloor2 + 1, 10}},
                                   {Trigger({2, 2, 2.5f})});
    pray["tag"] = "PrayZone";
    for (int i = 0; i < 3; ++i) {
        scene.Point({.id = "RitualPosition_" + std::to_string(i + 1),
                     .name = "RitualPosition",
                     .at = {31.2f, kFloor2 + 0.92f, 9.4f + 0.6f * static_cast<float>(i)}});
    }
    ordered_json& hole = scene.Add(
        {.id = "Hole", .name = "Hole", .at = {19.5f, kRoomHeight + 0.105f, 8.5f}});  // on the ceiling below
    hole["components"].push_back(Mesh({.size = {2.0f, 0.02f, 2.0f}, .color = {0.0f, 0.0f, 0.0f}}));
    hole["components"].push_back(Trigger({1.9f, 0.5f, 1.9f}));
    Mannequin(scene);
    ordered_json& masterKey =
        scene.Add({.id = "MasterKey", .name = "MasterKey (id 50)", .at = {0, 0, 0.1f}, .parent = "Mannequin"},
                  {Mesh({.size = {0.12f, 0.02f, 0.04f}, .color = {0.8f, 0.65f, 0.2f}})});
    masterKey["tag"] = "Takeable";
    masterKey["active"] = false;
    // the explosive doll's parts that are not dealt: dynamite in the gym, rope in the loft
    const float parts[2][3] = {{28.3f, 0.18f, 17.2f}, {4.6f, kFloor2 + 0.03f, 25.2f}};
    for (int i = 0; i < 2; ++i) {
        ordered_json& item = scene.Add({.id = i == 0 ? "Dynamite" : "Rope",
                                        .name = i == 0 ? "Dynamite (id 501)" : "Rope (id 502)",
                                        .at = {parts[i][0], parts[i][1], parts[i][2]},
                                        .yaw = 40},
                                       {Mesh({.size = {0.25f, 0.06f, 0.06f},
                                              .color = {i == 0 ? 0.7f : 0.6f, i == 0 ? 0.15f : 0.5f, 0.1f}}),
                                        BoxCollider({0.25f, 0.06f, 0.06f})});
        item["tag"] = "Takeable";
    }
    // the skeleton's last bone waits in the safe
    ordered_json& bone = scene.Add(
        {.id = "SkeletonBone", .name = "SkeletonBone (id 70)", .at = {0, -0.2f, 0}, .parent = "StrongBox"},
        {Mesh({.size = {0.4f, 0.05f, 0.05f}, .color = {0.85f, 0.82f, 0.74f}})});
    bone["tag"] = "Takeable";
    ordered_json& chain =
        scene.Add({.id = "Chain", .name = "Chain", .at = {16.5f, kRoomHeight - 0.05f, 5.5f}});
    for (int i = 0; i < 6; ++i) {
        scene.Add({.id = "Chain_link_" + std::to_string(i + 1),
                   .name = "Link",
                   .at = {0, -0.12f, 0},
                   .parent = i == 0 ? "Chain" : "Chain_link_" + std::to_string(i)},
                  {Mesh({.mesh = "Capsule", .size = {0.05f, 0.12f, 0.05f}, .color = {0.4f, 0.4f, 0.42f}})});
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
    scene.Point({.id = "Book", .name = "Book (id 600 slot)", .at = {0, 0.52f, 0}, .parent = "MagicLibrary"});
}

}  // namespace schoolgen
