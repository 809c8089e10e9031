#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/Nun.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The Nun: her skeleton and its ragdoll, the prefab that puts her together, and her place in the
// school.
namespace schoolgen {

const std::vector<Bone>& Bones() {
    static const std::vector<Bone> bones = {
        {.id = "Hips", .at = {0, 1.0f, 0}, .length = 0.22f, .mass = 12, .radius = 0.16f},
        {.id = "Spine", .parent = "Hips", .at = {0, 0.12f, 0}, .length = 0.28f, .mass = 10, .radius = 0.16f},
        {.id = "Chest", .parent = "Spine", .at = {0, 0.3f, 0}, .length = 0.32f, .mass = 10, .radius = 0.17f},
        {.id = "Neck", .parent = "Chest", .at = {0, 0.3f, 0}, .length = 0.12f},
        {.id = "Head", .parent = "Neck", .at = {0, 0.1f, 0}, .length = 0.27f, .mass = 4, .radius = 0.12f},
        {.id = "UpperArm_L",
         .parent = "Chest",
         .at = {-0.27f, 0.25f, 0},
         .length = 0.34f,
         .mass = 3,
         .radius = 0.06f},
        {.id = "Forearm_L",
         .parent = "UpperArm_L",
         .at = {0, -0.32f, 0},
         .length = 0.32f,
         .mass = 2,
         .radius = 0.05f},
        {.id = "Hand_L", .parent = "Forearm_L", .at = {0, -0.3f, 0}, .length = 0.14f},
        {.id = "UpperArm_R",
         .parent = "Chest",
         .at = {0.27f, 0.25f, 0},
         .length = 0.34f,
         .mass = 3,
         .radius = 0.06f},
        {.id = "Forearm_R",
         .parent = "UpperArm_R",
         .at = {0, -0.32f, 0},
         .length = 0.32f,
         .mass = 2,
         .radius = 0.05f},
        {.id = "Hand_R", .parent = "Forearm_R", .at = {0, -0.3f, 0}, .length = 0.14f},
        {.id = "Thigh_L",
         .parent = "Hips",
         .at = {-0.11f, -0.08f, 0},
         .length = 0.48f,
         .mass = 6,
         .radius = 0.09f},
        {.id = "Shin_L",
         .parent = "Thigh_L",
         .at = {0, -0.46f, 0},
         .length = 0.44f,
         .mass = 4,
         .radius = 0.08f},
        {.id = "Thigh_R",
         .parent = "Hips",
         .at = {0.11f, -0.08f, 0},
         .length = 0.48f,
         .mass = 6,
         .radius = 0.09f},
        {.id = "Shin_R",
         .parent = "Thigh_R",
         .at = {0, -0.46f, 0},
         .length = 0.44f,
         .mass = 4,
         .radius = 0.08f},
    };
    return bones;
}

std::string PathOf(const std::string& bone) {
    for (const Bone& b : Bones()) {
        if (bone != b.id) continue;
        return std::string(b.parent).empty() ? bone : PathOf(b.parent) + "/" + bone;
    }
    return bone;
}

namespace {

// An object of her prefab. Her file keeps an object's parent before its transform.
ordered_json NunObject(const Node& node, std::vector<ordered_json> components = {}) {
    ordered_json o;
    o["id"] = node.id;
    o["name"] = node.name;
    if (!node.parent.empty()) o["parent"] = node.parent;
    o["transform"] = {{"position", Vec(node.at)}};
    if (node.pitch != 0 || node.yaw != 0 || node.roll != 0)
        o["transform"]["rotation"] = Vec(node.pitch, node.yaw, node.roll);
    o["components"] = std::move(components);
    return o;
}

// Her ragdoll's bodies in the order the game keeps them: the eleventh is the one she gets up from,
// her hips.
constexpr std::size_t kReferenceBody = 10;

ordered_json RagdollJoints() {
    std::vector<std::string> bodies;
    for (const Bone& b : Bones())
        if (b.mass > 0 && std::string(b.id) != "Hips") bodies.emplace_back(b.id);
    bodies.insert(bodies.begin() + static_cast<std::ptrdiff_t>(kReferenceBody), "Hips");
    ordered_json joints = ordered_json::array();
    for (const std::string& body : bodies)
        joints.push_back({{"rb", {{"object", body}}}});
    return joints;
}

// The root is where her capsule stands, its centre 0.86 above her feet.
ordered_json Root() {
    ordered_json root = NunObject(
        {.id = "nun", .name = "Nun"},
        {Component("CharacterController",
                   {{"center", Vec(0, 0, 0)}, {"height", 1.6f}, {"radius", 0.25f}, {"stepOffset", 0.1f}}),
         Component("AudioSource", {{"spatialBlend", 1}, {"minDistance", 1.5f}, {"maxDistance", 18}}),
         Component("ZombieBehaviour",
                   {{"maxSpeed", 0},
                    {"repathRate", 0.5f},
                    {"endReachedDistance", 0.2f},
                    {"rotationSpeed", 360},
                    {"pivotHeight", 0.86f},
                    {"anim", {{"object", "model"}}},
                    {"audioSource", {{"object", "nun"}}},
                    {"nunModel", {{"object", "model"}}},
                    {"feetPosition", {{"object", "feet"}}},
                    {"eyesTrans", {{"object", "eyes"}}},
                    {"yaw", {{"object", "yaw"}}},
                    {"neck", {{"object", "Neck"}}},
                    {"capsule", {{"object", "nun"}}},
                    {"hammer", {{"object", "hammer"}}},
                    {"recoverNunEffect", {{"object", "recover_effect"}}},
                    {"glasses", {{"object", "glasses"}}},
                    {"strongboxKey", {{"object", "NunKey"}}},
                    {"ragdollJoints", RagdollJoints()},
                    // her sight is stopped by walls, doors and furniture but not by herself or by triggers
                    {"layersToCheckifSeePlayer",
                     {"Default", "Player", "Ceiling", "Elevator", "Touchable", "Interactable"}},
                    {"layersToCheckCrawlEntrance", {"Default"}},
                    {"layersToCheckCrawling", {"Default", "Ceiling"}}})});
    root["tag"] = "Nun";
    root["layer"] = kNunLayer;
    return root;
}

// The model under the capsule, at her feet, which plays her clips.
ordered_json Model() {
    ordered_json clips = ordered_json::array();
    for (const auto& [name, clip] : NunClips())
        clips.push_back({{"name", name}, {"file", "clips/nun_" + name + ".json"}});
    return NunObject({.id = "model", .name = "nunModel", .at = {0, -0.86f, 0}, .parent = "nun"},
                     {Component("Animation", {{"clips", clips}, {"clip", "idle1"}}),
                      Component("NunAnimation"), Component("ZombieAnimationController")});
}

// A bone, and its body of the ragdoll when it has one. The bodies follow the bones while she is
// animated, as triggers: her own capsule and the child's walk through them; the ragdoll makes them
// solid. Each is joined to the nearest ancestor with a body of its own.
ordered_json BoneObject(const Bone& b) {
    const std::string parent = std::string(b.parent).empty() ? "model" : b.parent;
    ordered_json bone = NunObject({.id = b.id, .name = b.id, .at = b.at, .parent = parent});
    bone["layer"] = kNunLayer;
    bone["tag"] = "Nun";  // what bounces off her thrown body is no noise to her
    const bool up = std::string(b.id) == "Spine" || std::string(b.id) == "Chest" ||
                    std::string(b.id) == "Neck" || std::string(b.id) == "Head";
    const float offset = up ? b.length / 2 : -b.length / 2;
    if (b.mass > 0) {
        // thrown, a limb is fast enough to pass a wall between two steps
        bone["components"].push_back(
            Component("Rigidbody", {{"mass", b.mass}, {"isKinematic", true}, {"angularDrag", 2}}));
        bone["components"].push_back(
            Component("CapsuleCollider", {{"isTrigger", true},
                                          {"center", Vec(0, offset, 0)},
                                          {"radius", b.radius},
                                          {"height", std::max(b.length, 2 * b.radius + 0.01f)}}));
        if (!std::string(b.parent).empty()) {
            std::string anchor = b.parent;
            for (const Bone& p : Bones())
                if (anchor == p.id && p.mass == 0) anchor = p.parent;
            const bool limb = std::string(b.id).find('_') != std::string::npos;
            bone["components"].push_back(
                Component("HingeJoint", {{"connectedBody", {{"object", anchor}}},
                                         {"anchor", Vec(0, 0, 0)},
                                         {"axis", limb ? Vec(1, 0, 0) : Vec(0, 0, 1)},
                                         {"useLimits", true},
                                         {"minAngle", limb ? -90 : -30},
                                         {"maxAngle", limb ? 90 : 30}}));
        }
    }
    // neck and head turn about their own vertical, towards her left for a positive turn
    if (std::string(b.id) == "Neck")
        bone["components"].push_back(Component("NeckBehaviour", {{"turnAxis", Vec(0, -1, 0)}}));
    else if (std::string(b.id) == "Head")
        bone["components"].push_back(
            Component("HeadBehaviour", {{"minAngle", -60}, {"maxAngle", 60}, {"turnAxis", Vec(0, -1, 0)}}));
    return bone;
}

ordered_json PieceObject(const Piece& piece) {
    return NunObject(
        {.id = piece.id,
         .name = piece.name,
         .at = piece.at,
         .pitch = piece.turn.x,
         .yaw = piece.turn.y,
         .roll = piece.turn.z,
         .parent = piece.bone},
        {Mesh({.mesh = piece.mesh, .size = piece.size, .color = piece.color, .emission = piece.glow})});
}

// Things she carries that fall off her when the explosion throws her down: until then their bodies
// ride on her bones and their colliders are off.
ordered_json LooseOnHer(const Node& node, const Look& look, const char* label, const float mass) {
    ordered_json collider = BoxCollider(look.size);
    collider["enabled"] = false;
    ordered_json o = NunObject(
        node, {Mesh(look), collider, Component("Rigidbody", {{"mass", mass}, {"isKinematic", true}})});
    o["tag"] = "Takeable";
    o["layer"] = kTouchableLayer;
    o["components"].push_back(Component("TakeableObject", {{"labelName", label},
                                                           {"actionName", "action_take"},
                                                           {"startInteractuable", false},
                                                           {"noiseDistance", 2},
                                                           {"weight", 1}}));
    return o;
}

// The key of the strong box at her belt: touched on her it says it cannot be taken; its collider,
// a little bigger than the key so that a child's look finds it on the floor, only reports touches
// until the blast's fall drops it.
ordered_json KeyOnHerBelt() {
    ordered_json key = LooseOnHer(
        {.id = "NunKey", .name = "NunKey (id 60)", .at = {0.18f, -0.12f, 0.14f}, .parent = "Hips"},
        {.mesh = "Box", .size = {0.03f, 0.1f, 0.01f}, .color = {0.75f, 0.6f, 0.2f}}, "label_safe_key", 0.1f);
    ordered_json& collider = key["components"][1];
    collider["enabled"] = true;
    collider["fields"]["isTrigger"] = true;
    collider["fields"]["size"] = Vec(0.06f, 0.14f, 0.04f);
    ordered_json& behaviour = key["components"].back();
    behaviour["type"] = "NunKeyBehaviour";
    behaviour["fields"]["id"] = 60;
    behaviour["fields"].erase("startInteractuable");
    return key;
}

// round wire glasses before her eyes
ordered_json Glasses() {
    return LooseOnHer({.id = "glasses", .name = "Glasses", .at = {0, 0.147f, 0.118f}, .parent = "Head"},
                      {.mesh = "Box", .size = {0.13f, 0.03f, 0.008f}, .color = {0.05f, 0.05f, 0.06f}},
                      "label_glasses", 1.0f);  // the blast's push is made for a body of about this mass
}

ordered_json NunPrefab() {
    ordered_json objects = ordered_json::array();
    objects.push_back(Root());
    objects.push_back(Model());
    objects.push_back(
        NunObject({.id = "feet", .name = "feetPosition", .at = {0, -0.75f, 0}, .parent = "nun"}));
    for (const Bone& b : Bones())
        objects.push_back(BoneObject(b));
    for (const Piece& piece : Pieces())
        objects.push_back(PieceObject(piece));
    // her eyes, and the point of her face the camera turns to when she strikes
    objects.push_back(
        NunObject({.id = "eyes", .name = "eyesTrans", .at = {0, 0.14f, 0.13f}, .parent = "Head"}));
    objects.push_back(NunObject({.id = "yaw", .name = "yaw", .at = {0, 0.1f, 0.1f}, .parent = "Head"}));
    // the light that finds her face when she strikes, however dark the room: her attack clip brings
    // it before her face from where it waits, far under the floor
    objects.push_back(
        NunObject({.id = "FaceLight", .name = "FaceLight", .at = kFaceLightAway, .parent = "model"},
                  {PointLight({.color = {0.78f, 0.84f, 1.0f}, .intensity = 1.4, .range = 1.8})}));
    // the hammer in her hand, and the key of the strong box at her belt
    objects.push_back(
        NunObject({.id = "hammer", .name = "hammer", .at = {0, -0.12f, 0.05f}, .parent = "Hand_R"}));
    objects.push_back(
        NunObject({.id = "hammer_handle", .name = "Handle", .at = {0, 0, 0.1f}, .parent = "hammer"},
                  {Mesh({.mesh = "Box", .size = {0.035f, 0.035f, 0.35f}, .color = {0.35f, 0.22f, 0.12f}})}));
    objects.push_back(
        NunObject({.id = "hammer_head", .name = "Head", .at = {0, 0, 0.28f}, .parent = "hammer"},
                  {Mesh({.mesh = "Box", .size = {0.05f, 0.16f, 0.06f}, .color = {0.4f, 0.4f, 0.42f}})}));
    objects.push_back(KeyOnHerBelt());
    objects.push_back(Glasses());
    // the glow that rises from her while she gets up after an explosion
    ordered_json recovery = NunObject({.id = "recover_effect", .name = "Recovery", .parent = "nun"},
                                      {Component("ParticleBurst", {{"style", "Recovery"},
                                                                   {"color", Vec(0.75f, 0.82f, 1.0f)},
                                                                   {"count", 70},
                                                                   {"speed", 0.5f},
                                                                   {"lifetime", 2.2f},
                                                                   {"size", 0.22f},
                                                                   {"radius", 0.55f}})});
    recovery["active"] = false;
    objects.push_back(recovery);
    ordered_json p;
    p["objects"] = objects;
    return p;
}

}  // namespace

std::map<std::string, ordered_json> NunFiles() {
    std::map<std::string, ordered_json> files;
    files["prefabs/nun.json"] = NunPrefab();
    for (const auto& [name, clip] : NunClips())
        files["clips/nun_" + name + ".json"] = clip;
    return files;
}

// She starts in the corridor of the nuns' rooms; her reset 0.1 s after the first frame puts her at
// a random common zone anyway. Her prayer point kneels her before the ritual's candles.
void AddNun(Scene& scene) {
    constexpr float kStandingCentre = 0.86f;  // her capsule's centre above the floor
    scene.Point(
        {.id = "NunPrayPosition", .name = "prayPosition", .at = {kPrayX, kFloor2, kPrayZ}, .yaw = 90});
    scene.Point(
        {.id = "NunRitualPrayPosition", .name = "ritualPrayPosition", .at = {30.4f, kFloor2, 10}, .yaw = 90});
    // the thick fog of the hard difficulty rides on the game camera, off until the manager says
    ordered_json fog =
        Component("FogEffect", {{"fogColor", Vec(0.01f, 0.012f, 0.02f)}, {"fogDensity", 0.16}});
    fog["enabled"] = false;
    scene.Require("main_camera")["components"].push_back(fog);
    scene.Add({.id = "DifficultyManager", .name = "DifficultyManager"},
              {Component("DifficultyManager",
                         {{"mainCamera", ObjectRef("main_camera")}, {"fog", ObjectRef("main_camera")}})});
    ordered_json& nun = scene.Instance(
        {.id = "Nun", .name = "Nun", .at = {23.5f, kFloor2 + kStandingCentre, 14}, .yaw = 180}, "nun");
    nun["overrides"] = {{"nun",
                         {{"components",
                           {{"ZombieBehaviour",
                             {{"prayPosition", {{"object", "NunPrayPosition"}}},
                              {"ritualPrayPosition", {{"object", "NunRitualPrayPosition"}}}}}}}}}};
}

}  // namespace schoolgen
