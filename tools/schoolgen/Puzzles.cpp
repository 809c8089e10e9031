#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The puzzles' objects: the elevator, the trap door, the wind-up doll, the ritual room, the hole,
// the hanging mannequin, the chain, the blood stains and the items that are not dealt.
namespace schoolgen {
namespace {

// The elevator: its shaft runs through both floors in the north-east corner of the small kitchen;
// the cage starts at the upper stop, its shutter on each floor, the button beside each shutter.
void AddElevator(Scene& scene) {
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
        scene.Solid({.id = "ElevatorShutter" + suffix,
                     .name = "ElevatorShutter",
                     .at = {ex, y + 1.1f, ez - 0.72f},
                     .size = {1.3f, 2.2f, 0.05f},
                     .color = {0.4f, 0.42f, 0.42f},
                     .nav = false})["tag"] = "Touchable";
        scene.Add({.id = "ElevatorButton" + suffix,
                   .name = "ElevatorButton",
                   .at = {ex + 0.8f, y + 1.2f, ez - 0.75f},
                   .yaw = 180},
                  {Mesh({.size = {0.1f, 0.16f, 0.04f}, .color = {0.8f, 0.7f, 0.2f}}),
                   BoxCollider({0.1f, 0.16f, 0.06f})})["tag"] = "Touchable";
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
    // upstairs a board is nailed across the shutter, and the machinery stands beside it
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
    // The weight gauge beside the shutter: a dial on the wall and a needle that swings over it from
    // 30 degrees (empty) to -30 (full). The game leans the needle back 60 degrees on its own; the
    // gauge leans it up again, so that it turns in the dial's plane about its foot.
    scene.Add(
        {.id = "ElevatorDial", .name = "Dial", .at = {ex + 0.8f, kFloor2 + 1.6f, ez - 0.745f}, .pitch = 90},
        {Mesh({.mesh = "Cylinder", .size = {0.24f, 0.01f, 0.24f}, .color = {0.82f, 0.8f, 0.72f}})});
    scene.Add({.id = "ElevatorGauge",
               .name = "Gauge",
               .at = {ex + 0.8f, kFloor2 + 1.54f, ez - 0.755f},
               .pitch = -60});
    scene.Add({.id = "ElevatorNeedle", .name = "aguja", .pitch = 60, .roll = 30, .parent = "ElevatorGauge"});
    scene.Add({.id = "ElevatorNeedle_bar", .name = "Needle", .at = {0, 0.07f, 0}, .parent = "ElevatorNeedle"},
              {Mesh({.size = {0.012f, 0.14f, 0.006f}, .color = {0.9f, 0.1f, 0.1f}})});
    scene.Add({.id = "ElevatorHelpNote",
               .name = "ElevatorHelpNote",
               .at = {ex + 1.2f, kFloor2 + 0.01f, ez - 1.2f}})["active"] = false;
}

// The trap door lies on the loft's floor over the hole down to the start room, a little bigger
// than the hole, and opens upwards on its west edge; the board nailed across it holds it down.
// It is light enough to be lifted and short enough to stand up under the loft's low roof. The
// volume in which the Nun shuts it again hangs from it: once it stands open, that is the space
// under the hole in the start room.
void AddTrapDoor(Scene& scene) {
    const float y = kFloor2 + 0.03f;
    scene.Add({.id = "TrapDoor", .name = "TrapDoor", .at = {kTrapDoorX, y, kTrapDoorZ}, .yaw = 90},
              {Mesh({.size = {1.3f, 0.06f, 0.9f}, .color = {0.34f, 0.24f, 0.15f}}),
               BoxCollider({1.3f, 0.06f, 0.9f}),
               Component("Rigidbody", {{"mass", 2}, {"isKinematic", true}})})["tag"] = "Touchable";
    ordered_json& trigger = scene.Add(
        {.id = "TrapDoorTrigger", .name = "TrapDoorTrigger", .at = {0, -0.45f, -2.18f}, .parent = "TrapDoor"},
        {Trigger({2.0f, 1.6f, 3.0f})});
    trigger["components"][0]["enabled"] = false;
    scene.Add({.id = "TrapDoorBlocker",
               .name = "TrapDoorBlocker",
               .at = {kTrapDoorX, y + 0.05f, kTrapDoorZ},
               .yaw = 20},
              {Mesh({.size = {1.6f, 0.04f, 0.18f}, .color = {0.45f, 0.32f, 0.18f}}),
               BoxCollider({1.6f, 0.04f, 0.18f}),
               Component("Rigidbody", {{"mass", 0.5}, {"isKinematic", true}})})["tag"] = "Touchable";
}

// The two nails that hold a board down, one near each end, in the board's frame; the hammer pulls
// them.
struct Nails {
    std::string prefix;  // of their ids, numbered from 1
    std::string board;
    float y = 0, z = 0;
};
void AddNails(Scene& scene, const Nails& nails) {
    for (int i = 0; i < 2; ++i)
        scene.Add({.id = nails.prefix + std::to_string(i + 1),
                   .name = "Clavo",
                   .at = {i == 0 ? -0.7f : 0.7f, nails.y, nails.z},
                   .parent = nails.board},
                  {Mesh({.size = {0.03f, 0.03f, 0.03f}, .color = {0.6f, 0.6f, 0.62f}})})["tag"] = "Touchable";
}

// The start room: the wind-up doll on the bed, where the child wakes, and the volume at the door
// that tells the child has left the room.
void AddStartRoomThings(Scene& scene) {
    scene.Add({.id = "WindUpDoll", .name = "WindUpDoll", .at = {0.75f, 0.62f, 18.0f}, .yaw = 90},
              {Mesh({.mesh = "Capsule", .size = {0.16f, 0.3f, 0.12f}, .color = {0.75f, 0.6f, 0.55f}}),
               BoxCollider({0.16f, 0.3f, 0.12f})})["tag"] = "Takeable";
    scene.Point({.id = "PlayerStart", .name = "PlayerStart", .at = {kSpawnX, 0, kSpawnZ}, .yaw = kSpawnYaw});
    scene.Add({.id = "ExitRoomTrigger", .name = "AnalyticsTrigger EXIT_ROOM", .at = {7.5f, 1, 20}},
              {Trigger({3, 2, 1.2f})});
}

// The ritual room: the candles on the altar and the points where the skulls go; the pray zone in
// the corridor before its door.
void AddRitualRoom(Scene& scene) {
    for (int i = 0; i < 2; ++i)
        scene.Add({.id = "ritual_candle_" + std::to_string(i + 1),
                   .name = "Candle",
                   .at = {31.2f, kFloor2 + 1.0f, i == 0 ? 9.2f : 10.8f}},
                  {Mesh({.mesh = "Cylinder",
                         .size = {0.05f, 0.18f, 0.05f},
                         .color = {0.8f, 0.75f, 0.6f},
                         .emission = {1.0f, 0.5f, 0.2f}}),
                   PointLight({.color = {1.0f, 0.35f, 0.15f}, .intensity = 1.6, .range = 4})});
    // she is caught on her way along the nuns' corridor, past the ritual room's door
    scene.Add({.id = "PrayZone", .name = "PrayZone", .at = {kPrayZoneX, kFloor2 + 1, kPrayZoneZ}},
              {Trigger({2.8f, 2, 9})})["tag"] = "PrayZone";
    for (int i = 0; i < 3; ++i)
        scene.Point({.id = "RitualPosition_" + std::to_string(i + 1),
                     .name = "RitualPosition",
                     .at = {31.2f, kFloor2 + 0.92f, 9.4f + 0.6f * static_cast<float>(i)}});
}

// The hole in the hole room's floor: a black patch that lies on the ceiling of the room below, and
// the volume that drops whoever steps in.
void AddHole(Scene& scene) {
    scene.Add(
        {.id = "Hole", .name = "Hole", .at = {kHoleX, kRoomHeight + 0.105f, kHoleZ}},
        {Mesh({.size = {2.0f, 0.02f, 2.0f}, .color = {0.0f, 0.0f, 0.0f}}), Trigger({1.9f, 0.5f, 1.9f})});
}

// The mannequin hangs by the neck from a hook in the hole room's ceiling, feet off the floor and a
// little turned; its body is one kinematic box that falls once the rope is cut. The master key
// lies hidden in it.
constexpr Rgb kDummy = {0.72f, 0.66f, 0.58f};   // old painted plaster, gone yellow
constexpr Rgb kJoint = {0.52f, 0.47f, 0.41f};   // the joints, greyed where they were handled
constexpr Rgb kPinafore = {0.2f, 0.22f, 0.3f};  // the faded school pinafore it still wears

void AddMannequin(Scene& scene) {
    const float x = 21.2f, z = 6.8f, ceiling = kFloor2 + kRoomHeight;
    const float feet = kFloor2 + 0.1f, centre = feet + 0.85f;
    scene.Add({.id = "MannequinHook", .name = "Hook", .at = {x, ceiling - 0.03f, z}},
              {Mesh({.size = {0.12f, 0.06f, 0.12f}, .color = {0.2f, 0.2f, 0.22f}})});
    scene.Add({.id = "Mannequin",
               .name = "Mannequin",
               .at = {0, centre - ceiling + 0.03f, 0},
               .pitch = 4,
               .yaw = 300,
               .roll = 3,
               .parent = "MannequinHook"},
              // the body's box leaves the head and neck free, so that the rope can be reached there
              {Component("BoxCollider", {{"center", Vec(0, -0.12f, 0)}, {"size", Vec(0.5f, 1.46f, 0.35f)}}),
               Component("Rigidbody", {{"mass", 25}, {"isKinematic", true}})})["tag"] = "Touchable";
    // an old shop dummy in a faded pinafore: jointed at the elbows and knees, a painted face
    struct Part {
        const char* id;
        const char* mesh;
        Vec3 at, size;
        float pitch = 0, roll = 0;
        Rgb color = kDummy;
        const char* parent = "Mannequin";
    };
    const Part parts[] = {
        {.id = "head",
         .mesh = "Sphere",
         .at = {0.02f, 0.72f, 0.03f},
         .size = {0.2f, 0.25f, 0.22f},
         .pitch = 18,
         .roll = 12},
        {.id = "hair",
         .mesh = "Sphere",
         .at = {0, 0.05f, -0.025f},
         .size = {0.215f, 0.19f, 0.22f},
         .color = {0.16f, 0.11f, 0.08f},
         .parent = "mannequin_head"},
        {.id = "eye_l",
         .mesh = "Sphere",
         .at = {-0.045f, 0.0f, 0.095f},
         .size = {0.045f, 0.03f, 0.02f},
         .color = {0.03f, 0.03f, 0.03f},
         .parent = "mannequin_head"},
        {.id = "eye_r",
         .mesh = "Sphere",
         .at = {0.045f, 0.0f, 0.095f},
         .size = {0.045f, 0.03f, 0.02f},
         .color = {0.03f, 0.03f, 0.03f},
         .parent = "mannequin_head"},
        {.id = "nose",
         .mesh = "Box",
         .at = {0, -0.035f, 0.108f},
         .size = {0.022f, 0.045f, 0.025f},
         .color = {0.66f, 0.6f, 0.52f},
         .parent = "mannequin_head"},
        {.id = "mouth",
         .mesh = "Box",
         .at = {0, -0.075f, 0.098f},
         .size = {0.06f, 0.012f, 0.012f},
         .color = {0.45f, 0.06f, 0.05f},
         .parent = "mannequin_head"},
        {.id = "neck", .mesh = "Cylinder", .at = {0, 0.56f, 0}, .size = {0.08f, 0.1f, 0.08f}},
        {.id = "torso",
         .mesh = "Box",
         .at = {0, 0.25f, 0},
         .size = {0.38f, 0.52f, 0.22f},
         .color = kPinafore},
        {.id = "hips", .mesh = "Box", .at = {0, -0.1f, 0}, .size = {0.34f, 0.2f, 0.21f}, .color = kPinafore},
        {.id = "arm_l",
         .mesh = "Capsule",
         .at = {-0.25f, 0.32f, 0},
         .size = {0.075f, 0.34f, 0.075f},
         .roll = -5},
        {.id = "elbow_l",
         .mesh = "Sphere",
         .at = {-0.26f, 0.15f, 0},
         .size = {0.075f, 0.075f, 0.075f},
         .color = kJoint},
        {.id = "forearm_l",
         .mesh = "Capsule",
         .at = {-0.265f, -0.01f, 0.01f},
         .size = {0.065f, 0.32f, 0.065f},
         .roll = -3},
        {.id = "hand_l", .mesh = "Sphere", .at = {-0.27f, -0.2f, 0.015f}, .size = {0.06f, 0.11f, 0.045f}},
        {.id = "arm_r",
         .mesh = "Capsule",
         .at = {0.25f, 0.31f, 0.03f},
         .size = {0.075f, 0.34f, 0.075f},
         .pitch = 8,
         .roll = 4},
        {.id = "elbow_r",
         .mesh = "Sphere",
         .at = {0.262f, 0.14f, 0.05f},
         .size = {0.075f, 0.075f, 0.075f},
         .color = kJoint},
        {.id = "forearm_r",
         .mesh = "Capsule",
         .at = {0.27f, -0.02f, 0.09f},
         .size = {0.065f, 0.32f, 0.065f},
         .pitch = 25,
         .roll = 3},
        {.id = "hand_r",
         .mesh = "Sphere",
         .at = {0.275f, -0.2f, 0.15f},
         .size = {0.06f, 0.11f, 0.045f},
         .pitch = 25},
        {.id = "leg_l", .mesh = "Capsule", .at = {-0.09f, -0.36f, 0}, .size = {0.11f, 0.4f, 0.11f}},
        {.id = "knee_l",
         .mesh = "Sphere",
         .at = {-0.09f, -0.56f, 0},
         .size = {0.1f, 0.1f, 0.1f},
         .color = kJoint},
        {.id = "shin_l", .mesh = "Capsule", .at = {-0.09f, -0.72f, 0}, .size = {0.09f, 0.34f, 0.09f}},
        {.id = "foot_l", .mesh = "Box", .at = {-0.09f, -0.87f, 0.04f}, .size = {0.08f, 0.05f, 0.2f}},
        {.id = "leg_r",
         .mesh = "Capsule",
         .at = {0.09f, -0.37f, 0.04f},
         .size = {0.11f, 0.4f, 0.11f},
         .pitch = 7},
        {.id = "knee_r",
         .mesh = "Sphere",
         .at = {0.09f, -0.57f, 0.06f},
         .size = {0.1f, 0.1f, 0.1f},
         .color = kJoint},
        {.id = "shin_r",
         .mesh = "Capsule",
         .at = {0.09f, -0.73f, 0.07f},
         .size = {0.09f, 0.34f, 0.09f},
         .pitch = 4},
        {.id = "foot_r", .mesh = "Box", .at = {0.09f, -0.88f, 0.12f}, .size = {0.08f, 0.05f, 0.2f}},
    };
    for (const Part& p : parts)
        scene.Add({.id = std::string("mannequin_") + p.id,
                   .name = "Mannequin part",
                   .at = p.at,
                   .pitch = p.pitch,
                   .roll = p.roll,
                   .parent = p.parent},
                  {Mesh({.mesh = p.mesh, .size = p.size, .color = p.color})});
    scene.Add({.id = "mannequin_noose", .name = "Noose", .at = {0, 0.57f, 0}, .parent = "Mannequin"},
              {Mesh({.mesh = "Cylinder", .size = {0.13f, 0.04f, 0.13f}, .color = {0.45f, 0.38f, 0.25f}})});
    // the rope runs from the noose behind the head up to the hook; it is cut where a child reaches,
    // by the neck, so its collider comes down past the noose to the shoulders
    const float top = ceiling - 0.06f - centre, bottom = 0.6f, reach = 0.45f;
    scene.Add(
        {.id = "ManequinRope",
         .name = "ManequinRope",
         .at = {0, (top + bottom) / 2, -0.07f},
         .parent = "Mannequin"},
        {Mesh({.mesh = "Cylinder", .size = {0.03f, top - bottom, 0.03f}, .color = {0.5f, 0.42f, 0.28f}}),
         Component("BoxCollider", {{"center", Vec(0, (reach - bottom) / 2, 0)},
                                   {"size", Vec(0.2f, top - reach, 0.2f)}})})["tag"] = "Touchable";
    scene.Add({.id = "MasterKey", .name = "MasterKey (id 50)", .at = {0, 0, 0.1f}, .parent = "Mannequin"},
              {Mesh({.size = {0.12f, 0.02f, 0.04f}, .color = {0.8f, 0.65f, 0.2f}})})["tag"] = "Takeable";
}

// The items that are not dealt: the explosive doll's dynamite in the gym and its rope in the loft,
// and the skeleton's last bone in the safe.
void AddPlacedItems(Scene& scene) {
    struct Part {
        const char* id;
        const char* name;
        Vec3 at;
        Rgb color;
    };
    const Part parts[] = {
        {.id = "Dynamite",
         .name = "Dynamite (id 501)",
         .at = {28.3f, 0.18f, 17.2f},
         .color = {0.7f, 0.15f, 0.1f}},
        {.id = "Rope",
         .name = "Rope (id 502)",
         .at = {4.6f, kFloor2 + 0.03f, 25.2f},
         .color = {0.6f, 0.5f, 0.1f}},
    };
    for (const Part& p : parts)
        scene.Add({.id = p.id, .name = p.name, .at = p.at, .yaw = 40},
                  {Mesh({.size = {0.25f, 0.06f, 0.06f}, .color = p.color}),
                   BoxCollider({0.25f, 0.06f, 0.06f})})["tag"] = "Takeable";
    scene.Add(
        {.id = "SkeletonBone", .name = "SkeletonBone (id 70)", .at = {0, -0.2f, 0}, .parent = "StrongBox"},
        {Mesh({.size = {0.4f, 0.05f, 0.05f}, .color = {0.85f, 0.82f, 0.74f}})})["tag"] = "Takeable";
}

// The chain hanging from the generator room's ceiling: a fixed anchor and six links that swing,
// each hinged to the one above. The links hang side by side until the chain sets them one below
// the other, each its shape's length and a little more apart.
void AddChain(Scene& scene) {
    scene.Add({.id = "Chain", .name = "Chain", .at = {kChainX, kRoomHeight - 0.05f, kChainZ}},
              {Component("Rigidbody", {{"mass", 1}, {"isKinematic", true}})});
    for (int i = 0; i < 6; ++i) {
        const std::string id = "Chain_link_" + std::to_string(i + 1);
        scene.Add({.id = id, .name = "Link", .parent = "Chain"},
                  {Component("CapsuleCollider", {{"radius", 0.025}, {"height", 0.12}}),
                   Component("Rigidbody", {{"mass", 0.3}, {"angularDrag", 1}}),
                   Component("HingeJoint", {{"anchor", Vec(0, 0.065f, 0)}, {"axis", Vec(0, 0, 1)}})});
        ordered_json& shape =
            scene.Add({.id = id + "_shape", .name = "Link shape", .parent = id},
                      {Mesh({.mesh = "Capsule", .size = {1, 1, 1}, .color = {0.4f, 0.4f, 0.42f}})});
        shape["transform"]["scale"] = Vec(0.05f, 0.12f, 0.05f);
    }
}

// The blood that shows on the floors once the group is enabled. The stains turn about their own z
// axis when it is, so the group lies on its back: a stain's local (x, y, -z) is the world's
// (x, z, y). Each stain is a pool and a smaller splash beside it, flat discs turned into its plane.
void AddBloodStains(Scene& scene) {
    scene.Add({.id = "BloodStains", .name = "BloodDecals", .pitch = 90});
    struct Stain {
        float x, z;
        int floor = 0;
        float size;
    };
    const Stain stains[] = {
        {.x = 7.5f, .z = 15, .size = 0.9f},
        {.x = 23.5f, .z = 8, .size = 0.9f},
        {.x = 20, .z = 1.5f, .size = 0.9f},
        {.x = 23.5f, .z = 13, .floor = 1, .size = 0.9f},
        {.x = 29.2f, .z = 9.2f, .floor = 1, .size = 1.3f},
        {.x = 19.9f, .z = 10.4f, .floor = 1, .size = 0.7f},
        {.x = 7.2f, .z = 5.2f, .size = 0.6f},
    };
    for (int i = 0; i < 7; ++i) {
        const Stain& stain = stains[i];
        const std::string id = "blood_" + std::to_string(i + 1);
        ordered_json& s = scene.Point({.id = id,
                                       .name = "Blood stain",
                                       .at = {stain.x, stain.z, -(FloorY(stain.floor) + 0.006f)},
                                       .parent = "BloodStains"});
        s["transform"]["rotation"] = Vec(0, 0, 37.0f * static_cast<float>(i));  // the first one too
        const float size = stain.size;
        scene.Add({.id = id + "_pool", .name = "Blood stain", .pitch = -90, .parent = id},
                  {Mesh({.mesh = "Cylinder",
                         .size = {size, 0.008f, size * 0.66f},
                         .color = {0.26f, 0.015f, 0.015f}})});
        scene.Add({.id = id + "_splash",
                   .name = "Blood stain",
                   .at = {size * 0.5f, size * 0.3f, 0},
                   .pitch = -90,
                   .parent = id},
                  {Mesh({.mesh = "Cylinder",
                         .size = {size * 0.3f, 0.008f, size * 0.22f},
                         .color = {0.24f, 0.012f, 0.012f}})});
    }
}

}  // namespace

void AddPuzzleObjects(Scene& scene) {
    AddElevator(scene);
    AddTrapDoor(scene);
    AddNails(scene, {.prefix = "TrapDoorNail_", .board = "TrapDoorBlocker", .y = 0.03f});
    AddNails(scene, {.prefix = "ElevatorNail_", .board = "ElevatorBlocker", .z = -0.03f});
    AddStartRoomThings(scene);
    AddRitualRoom(scene);
    AddHole(scene);
    AddMannequin(scene);
    AddPlacedItems(scene);
    AddChain(scene);
    AddBloodStains(scene);
    // where the bible goes in the bookcase that opens the passage
    scene.Point({.id = "Book", .name = "Book (id 600 slot)", .at = {0, 0.52f, 0}, .parent = "MagicLibrary"});
}

}  // namespace schoolgen
