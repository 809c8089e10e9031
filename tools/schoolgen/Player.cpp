#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The child and what it meets on its way: loose things to pick up and throw, a pot that falls from
// a shelf in the corridor, chairs to shove, and the hole in the floor of the upper hall.
namespace schoolgen {

namespace {

// the child's capsule, standing: its feet on the floor when its centre is this high
constexpr double kCapsuleHeight = 1.35, kCapsuleRadius = 0.2, kSkinWidth = 0.04;
constexpr float kStandingCentre = static_cast<float>(kCapsuleHeight / 2 + kSkinWidth);

ordered_json Sound(const std::string& name) {
    return "sounds/" + name + ".wav";
}

ordered_json SpatialSource(const std::string& clip) {
    return Component("AudioSource", {{"clip", Sound(clip)},
                                     {"playOnAwake", false},
                                     {"spatialBlend", 1.0},
                                     {"minDistance", 1.0},
                                     {"maxDistance", 15.0}});
}

// the child

void AddChild(Scene& scene) {
    // every morning the capsule stands on the start room's floor, facing like PlayerStart
    scene.Point({.id = "player_spawn",
                 .name = "playerStartPosition",
                 .at = {0, kStandingCentre, 0},
                 .parent = "PlayerStart"});

    ordered_json& child = scene.Add(
        {.id = "Player", .name = "Player", .at = {kSpawnX, kStandingCentre, kSpawnZ}, .yaw = kSpawnYaw},
        {Component("CharacterController", {{"height", kCapsuleHeight},
                                           {"radius", kCapsuleRadius},
                                           {"center", Vec(0, 0, 0)},
                                           {"skinWidth", kSkinWidth},
                                           {"stepOffset", 0.3},
                                           {"slopeLimit", 45}})});
    child["tag"] = "Player";
    child["layer"] = kPlayerLayer;
    ordered_json steps = ordered_json::array();
    for (int i = 1; i <= 5; ++i)
        steps.push_back(Sound("footstep_" + std::to_string(i)));
    child["components"].push_back(
        Component("PlayerMovement", {{"m_IsWalking", true},
                                     {"m_RunstepLenghten", 0.7},
                                     {"m_StickToGroundForce", 10},
                                     {"m_GravityMultiplier", 2},
                                     {"m_StepInterval", 3.2},
                                     {"m_FootstepSounds", steps},
                                     {"m_Camera", ObjectRef("look")},
                                     {"m_AudioSource", ObjectRef("player_footsteps")},
                                     {"eyesPosition", ObjectRef("player_eyes")}}));
    child["components"].push_back(Component(
        "PlayerController", {{"movement", ObjectRef("Player")},
                             // the touch ray: touchables, and the walls and furniture that hide them
                             {"touchableLayer", Layers({kDefaultLayer, kTouchableLayer, kInteractableLayer})},
                             {"eyesTrans", ObjectRef("player_eyes")},
                             {"objectPosition", ObjectRef("hand_point")},
                             {"feetPosition", ObjectRef("player_feet")},
                             {"elevatorLayer", Layers({kElevatorLayer})},
                             {"cam", ObjectRef("player_camera_point")},
                             {"playerStartPosition", ObjectRef("player_spawn")},
                             {"startRoomDoor", ObjectRef("start_room_door", "OpenCloseBehaviour")},
                             {"source", ObjectRef("player_music")},
                             // ceilings, and the walls and furniture over low passages
                             {"techo", Layers({kDefaultLayer, kCeilingLayer})},
                             {"persecutionClip", "sounds/chase.ogg"},
                             {"heartClip", Sound("heartbeat")},
                             {"canSeeNunFromHide", Layers({kDefaultLayer, kCeilingLayer, kNunLayer})}}));

    scene.Point({.id = "player_eyes", .name = "eyes", .at = {0, 0.6f, 0}, .parent = "Player"});
    scene.Point({.id = "player_camera_point", .name = "cam", .at = {0, 0.6f, 0}, .parent = "Player"});
    scene.Point({.id = "player_feet", .name = "feet", .at = {0, -0.6f, 0}, .parent = "Player"});
    scene.Add({.id = "player_footsteps", .name = "footsteps", .at = {0, -0.6f, 0}, .parent = "Player"},
              {Component("AudioSource", {{"playOnAwake", false}, {"volume", 0.6}})});
    scene.Add({.id = "player_music", .name = "tension", .at = {0, 0.6f, 0}, .parent = "Player"},
              {Component("AudioSource", {{"playOnAwake", false}, {"loop", true}})});

    scene.Add({.id = "PlayersManager", .name = "PlayersManager"},
              {Component("PlayersManager", {{"child", ObjectRef("Player", "PlayerController")}})});
}

// loose things

// What a loose thing is: its label, its shape, its weight and the sound of its fall.
struct LooseKind {
    const char* label;
    const char* mesh = nullptr;  // null for a box
    Vec3 size;
    float mass;
    float noise;  // how far the Nun hears it land
    const char* clip = "caer_objeto_03";
};

constexpr LooseKind kBottle = {
    .label = "label_bottle", .mesh = "Cylinder", .size = {0.08f, 0.26f, 0.08f}, .mass = 0.4f, .noise = 6};
constexpr LooseKind kCan = {
    .label = "label_can", .mesh = "Cylinder", .size = {0.07f, 0.12f, 0.07f}, .mass = 0.2f, .noise = 5};
constexpr LooseKind kBook = {.label = "label_book", .size = {0.2f, 0.04f, 0.26f}, .mass = 0.6f, .noise = 3};
constexpr LooseKind kThickBook = {
    .label = "label_book", .size = {0.2f, 0.05f, 0.26f}, .mass = 0.6f, .noise = 3};

struct Loose {
    const char* id;
    LooseKind kind;
    float x, z;
    float base = 0;  // the floor or table it lies on, how high
    float yaw = 0;
    Rgb color;
};

const Loose kLoose[] = {
    // start room: one on the floor beside the bed, in reach of the first steps
    {.id = "bottle_start_room", .kind = kBottle, .x = 4.3f, .z = 22.4f, .color = {0.2f, 0.42f, 0.25f}},
    {.id = "bottle_kitchen",
     .kind = kBottle,
     .x = 12.6f,
     .z = 15.6f,
     .base = 0.8f,
     .color = {0.35f, 0.22f, 0.1f}},
    {.id = "bottle_pasillo", .kind = kBottle, .x = 6.4f, .z = 13.2f, .color = {0.22f, 0.4f, 0.3f}},
    {.id = "can_kitchen", .kind = kCan, .x = 14.2f, .z = 19.45f, .base = 0.9f, .color = {0.6f, 0.6f, 0.62f}},
    {.id = "can_stairs", .kind = kCan, .x = 18.2f, .z = 13.0f, .color = {0.55f, 0.2f, 0.15f}},
    {.id = "book_classroom1",
     .kind = kBook,
     .x = 10.2f,
     .z = 17.1f,
     .base = kFloor2 + 0.75f,
     .yaw = 20,
     .color = {0.45f, 0.12f, 0.1f}},
    {.id = "book_classroom2",
     .kind = kBook,
     .x = 13.5f,
     .z = 18.5f,
     .base = kFloor2 + 0.74f,
     .yaw = 80,
     .color = {0.15f, 0.22f, 0.4f}},
    {.id = "book_heads_room",
     .kind = kThickBook,
     .x = 14.2f,
     .z = 9.1f,
     .base = kFloor2 + 0.78f,
     .yaw = 350,
     .color = {0.2f, 0.32f, 0.15f}},
};

void AddLooseThing(Scene& scene, const Loose& l) {
    const LooseKind& k = l.kind;
    ordered_json& o =
        scene.Add({.id = l.id, .name = l.id, .at = {l.x, l.base + k.size.y / 2 + 0.005f, l.z}, .yaw = l.yaw},
                  {Mesh({.mesh = k.mesh, .size = k.size, .color = l.color}), BoxCollider(k.size),
                   Component("Rigidbody", {{"mass", Rounded(k.mass)}}), SpatialSource(k.clip),
                   Component("TakeableObject", {{"labelName", k.label},
                                                {"actionName", "action_take"},
                                                {"noiseDistance", Rounded(k.noise)},
                                                {"weight", Rounded(k.mass * 10)},
                                                {"shineEffect", ObjectRef(std::string(l.id) + "_shine")}})});
    o["tag"] = "Takeable";
    o["layer"] = kTouchableLayer;
    // a glint that shows where it lies once it is still
    scene.Add({.id = std::string(l.id) + "_shine",
               .name = "shine",
               .at = {0, k.size.y / 2 + 0.02f, 0},
               .parent = l.id},
              {Mesh({.mesh = "Sphere",
                     .size = {0.025f, 0.025f, 0.025f},
                     .color = {0.9f, 0.9f, 0.8f},
                     .emission = {0.5f, 0.5f, 0.42f}})});
}

// The corridor outside the start room: a clay pot on a wall shelf, half over the edge. The child
// walking past knocks it down; the trap's volume covers the shelf's side and the middle of the
// corridor, so that a child who sees the pot can keep to the far wall.
void AddFallingPot(Scene& scene) {
    constexpr float shelfX = 8.8f, shelfY = 1.5f, z = 17.0f;
    scene.Solid({.id = "pot_shelf",
                 .name = "Shelf",
                 .at = {shelfX, shelfY, z},
                 .size = {0.2f, 0.04f, 0.6f},
                 .color = {0.3f, 0.2f, 0.12f},
                 .nav = false});
    constexpr float potHeight = 0.3f;
    scene.Add(
        {.id = "falling_pot",
         .name = "Falling pot",
         .at = {shelfX - 0.13f, shelfY + 0.02f + potHeight / 2, z}},
        {Mesh({.mesh = "Cylinder", .size = {0.18f, potHeight, 0.18f}, .color = {0.55f, 0.3f, 0.2f}}),
         BoxCollider({0.16f, potHeight, 0.16f}),
         Component("BoxCollider",
                   {{"isTrigger", true}, {"center", Vec(-0.9f, -0.6f, 0)}, {"size", Vec(1.9f, 2.4f, 1.0f)}}),
         Component("Rigidbody", {{"mass", 1.5}, {"isKinematic", true}}), SpatialSource("smash"),
         Component("NoiseBehaviour", {{"noiseDistance", 10}})});
}

// Chairs at the kitchen table that the child shoves aside.
void AddChairs(Scene& scene) {
    struct Chair {
        float x, z, yaw;
    };
    const Chair chairs[] = {{.x = 12.2f, .z = 14.75f, .yaw = 10}, {.x = 13.9f, .z = 14.8f, .yaw = 350}};
    constexpr Rgb kPaint = {0.32f, 0.22f, 0.13f};
    for (int i = 0; i < 2; ++i) {
        const std::string id = "chair_kitchen_" + std::to_string(i + 1);
        std::vector<ordered_json> seat =
            SolidMesh({.size = {0.42f, 0.46f, 0.42f}, .color = kPaint, .surface = kWood});
        seat.push_back(Component("Rigidbody", {{"mass", 6}, {"angularDrag", 2}}));
        seat.push_back(Component("PushBehaviour"));
        scene.Add({.id = id, .name = "Chair", .at = {chairs[i].x, 0.23f, chairs[i].z}, .yaw = chairs[i].yaw},
                  seat)["tag"] = "Pushable";
        scene.Add({.id = id + "_back", .name = "Back", .at = {0, 0.48f, -0.19f}, .parent = id},
                  SolidMesh({.size = {0.42f, 0.5f, 0.04f}, .color = kPaint, .surface = kWood}))["tag"] =
            "Pushable";
    }
}

}  // namespace

void AddPlayer(Scene& scene) {
    AddChild(scene);
    for (const Loose& l : kLoose)
        AddLooseThing(scene, l);
    AddFallingPot(scene);
    AddChairs(scene);
    // whoever steps into the hole of the upper hall falls
    scene.Require("Hole")["components"].push_back(Component("HoleTrigger"));
}

}  // namespace schoolgen
