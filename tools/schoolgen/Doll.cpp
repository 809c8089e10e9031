#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The wind-up doll with its dynamite: the character the child sends out of a hiding place, the blast
// it ends in, and the explosive doll the elevator builds, which the child carries until then.
namespace schoolgen {
namespace {

// The doll's capsule: a hand high; its feet on the floor when its centre is this high.
constexpr float kHeight = 0.3f, kRadius = 0.1f, kSkin = 0.02f;
constexpr float kCentre = kHeight / 2 + kSkin;

constexpr Rgb kPorcelain = {0.82f, 0.7f, 0.62f}, kDress = {0.45f, 0.12f, 0.14f};
constexpr Rgb kDynamite = {0.72f, 0.12f, 0.08f}, kCord = {0.6f, 0.5f, 0.12f};

// What the doll looks like, on whatever carries it: a dress, a head, two sticks of dynamite tied to
// its back with rope and a fuse.
void AddFigure(Scene& scene, const std::string& on, const float floorBelow) {
    const float y = floorBelow;  // its feet, below the carrier's origin
    scene.Add({.id = on + "_dress", .name = "Dress", .at = {0, y + 0.09f, 0}, .parent = on},
              {Mesh({.mesh = "Capsule", .size = {0.14f, 0.18f, 0.11f}, .color = kDress})});
    scene.Add({.id = on + "_head", .name = "Head", .at = {0, y + 0.23f, 0}, .parent = on},
              {Mesh({.mesh = "Sphere", .size = {0.1f, 0.11f, 0.1f}, .color = kPorcelain})});
    for (int i = 0; i < 2; ++i)
        scene.Add({.id = on + "_dynamite_" + std::to_string(i + 1),
                   .name = "Dynamite",
                   .at = {i == 0 ? -0.025f : 0.025f, y + 0.1f, -0.065f},
                   .parent = on},
                  {Mesh({.mesh = "Cylinder", .size = {0.035f, 0.15f, 0.035f}, .color = kDynamite})});
    scene.Add({.id = on + "_rope", .name = "Rope", .at = {0, y + 0.1f, -0.03f}, .parent = on},
              {Mesh({.mesh = "Cylinder", .size = {0.15f, 0.02f, 0.13f}, .color = kCord})});
    scene.Add({.id = on + "_fuse", .name = "Fuse", .at = {0, y + 0.2f, -0.065f}, .parent = on},
              {Mesh({.mesh = "Cylinder",
                     .size = {0.006f, 0.06f, 0.006f},
                     .color = {0.2f, 0.2f, 0.2f},
                     .emission = {0.6f, 0.25f, 0.05f}})});
}

// The character: it walks on its own, the look follows it from behind and above, and when its
// count-down ends it blows up.
void AddDollCharacter(Scene& scene) {
    ordered_json& doll = scene.Add(
        {.id = "Doll", .name = "Doll", .at = {kSpawnX, kCentre, kSpawnZ}},
        {Component("CharacterController", {{"height", kHeight},
                                           {"radius", kRadius},
                                           {"center", Vec(0, 0, 0)},
                                           {"skinWidth", kSkin},
                                           {"stepOffset", 0.08f},
                                           {"slopeLimit", 45}}),
         Component("PlayerMovement",
                   {{"m_IsWalking", true}, {"m_StickToGroundForce", 10}, {"m_GravityMultiplier", 2}}),
         // its clockwork, wound up as it sets off
         Component("AudioSource", {{"clip", "sounds/doll_windup.wav"},
                                   {"playOnAwake", false},
                                   {"loop", true},
                                   {"spatialBlend", 1.0},
                                   {"minDistance", 0.5},
                                   {"maxDistance", 8.0}}),
         Component("BabyController",
                   {{"movement", ObjectRef("Doll")},
                    {"eyesTrans", ObjectRef("doll_eyes")},
                    {"feetPosition", ObjectRef("doll_feet")},
                    {"cam", ObjectRef("doll_eyes")},
                    {"source", ObjectRef("doll_tension")},
                    {"techo", Layers({kDefaultLayer, kCeilingLayer})},
                    {"persecutionClip", "sounds/chase.ogg"},
                    {"heartClip", "sounds/heartbeat.wav"},
                    {"canSeeNunFromHide", Layers({kDefaultLayer, kCeilingLayer, kNunLayer})},
                    {"explosionEffect", ObjectRef("DollExplosion")},
                    {"dollSpeed", 1}})});
    doll["tag"] = "Player";
    doll["layer"] = kPlayerLayer;
    doll["active"] = false;
    AddFigure(scene, "Doll", -kCentre);
    // the look rides behind and above it, and over its head when a wall stands behind
    scene.Point({.id = "doll_eyes", .name = "eyes", .at = {0, 0.42f, -0.75f}, .parent = "Doll"});
    scene.Point(
        {.id = "doll_min_zoom", .name = "minZoomPosition", .at = {0, 0.3f, -0.15f}, .parent = "Doll"});
    scene.Point({.id = "doll_feet", .name = "feet", .at = {0, -kCentre, 0}, .parent = "Doll"});
    scene.Add({.id = "doll_tension", .name = "tension", .parent = "Doll"},
              {Component("AudioSource", {{"playOnAwake", false}, {"loop", true}})});

    scene.Require("PlayersManager")["components"][0]["fields"]["doll"] = ObjectRef("Doll", "BabyController");
    scene.Require("look")["components"][0]["fields"]["minZoomPosition"] = ObjectRef("doll_min_zoom");
}

// The blast: a ball of fire and a spray of sparks, played where the doll stood.
void AddExplosion(Scene& scene) {
    ordered_json& fire = scene.Add({.id = "DollExplosion", .name = "Explosion"},
                                   {Component("ParticleBurst", {{"style", "Explosion"},
                                                                {"color", Vec(1.0f, 0.55f, 0.15f)},
                                                                {"count", 90},
                                                                {"speed", 4.5f},
                                                                {"lifetime", 0.9f},
                                                                {"size", 0.4f},
                                                                {"gravity", 4}})});
    fire["active"] = false;
    scene.Add({.id = "DollExplosion_sparks", .name = "Sparks", .parent = "DollExplosion"},
              {Component("ParticleBurst", {{"style", "Explosion"},
                                           {"color", Vec(1.0f, 0.85f, 0.5f)},
                                           {"count", 60},
                                           {"speed", 8},
                                           {"lifetime", 0.55f},
                                           {"size", 0.07f}})});
}

// The explosive doll as the elevator builds it: the thing the child carries and sends out, kept out
// of sight in the cage until then.
void AddExplosiveDoll(Scene& scene) {
    constexpr Vec3 kBox = {0.16f, 0.3f, 0.14f};
    ordered_json& bomb = scene.Add({.id = "ExplosiveDoll",
                                    .name = "ExplosiveDoll (id 1000)",
                                    .at = {kElevatorX, kCageUpperY + 0.25f, kElevatorZ}},
                                   {BoxCollider(kBox), Component("Rigidbody", {{"mass", 0.8f}}),
                                    Component("TakeableObject", {{"id", 1000},
                                                                 {"labelName", "label_explosive_doll"},
                                                                 {"actionName", "action_take"},
                                                                 {"noiseDistance", 3},
                                                                 {"weight", 3}})});
    bomb["tag"] = "Takeable";
    bomb["layer"] = kTouchableLayer;
    bomb["active"] = false;
    AddFigure(scene, "ExplosiveDoll", -kBox.y / 2);
}

}  // namespace

void AddDoll(Scene& scene) {
    AddDollCharacter(scene);
    AddExplosion(scene);
    AddExplosiveDoll(scene);
}

}  // namespace schoolgen
