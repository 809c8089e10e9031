#include <string>
#include <vector>

#include "tools/schoolgen/HudWidgets.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What makes the puzzles work: the behaviours on the objects AddPuzzleObjects and the furniture
// made, the loose keys and tools, the generator's lever and lamps, the keypad and its display, the
// safe, the skeleton's pieces, the pedestal and its books, the trap door and the boards, the
// mannequin, the radio, the chain, the blocker of the loft's crawl gap and the Nun's share of it.
namespace schoolgen {
namespace {

void MakeTouchable(ordered_json& o) {
    o["tag"] = "Touchable";
    o["layer"] = kTouchableLayer;
}

ordered_json SpatialSource(const std::string& clip = "", const bool loop = false) {
    ordered_json fields = {
        {"playOnAwake", false}, {"spatialBlend", 1.0}, {"minDistance", 1.0}, {"maxDistance", 18.0}};
    if (!clip.empty()) fields["clip"] = "sounds/" + clip + ".wav";
    if (loop) fields["loop"] = true;
    return Component("AudioSource", fields);
}

// Something the child picks up: a body held still until it is taken, and its touchable.
struct Takeable {
    std::string id;
    int touchId;
    const char* label;
    float mass;
    float noise = 3;
    const char* behaviour = "TakeableObject";
};
void MakeTakeable(Scene& scene, const Takeable& t, const bool withCollider) {
    ordered_json& o = scene.Require(t.id);
    if (withCollider)
        o["components"].push_back(
            BoxCollider(Vec3{o["components"][0]["fields"]["size"][0].get<float>(),
                             std::max(o["components"][0]["fields"]["size"][1].get<float>(), 0.02f),
                             o["components"][0]["fields"]["size"][2].get<float>()}));
    o["components"].push_back(Component("Rigidbody", {{"mass", Rounded(t.mass)}, {"isKinematic", true}}));
    o["components"].push_back(Component(t.behaviour, {{"id", t.touchId},
                                                      {"labelName", t.label},
                                                      {"actionName", "action_take"},
                                                      {"noiseDistance", Rounded(t.noise)},
                                                      {"usefullItem", true},
                                                      {"weight", 1}}));
    o["tag"] = "Takeable";
    o["layer"] = kTouchableLayer;
}

// the things that are not dealt: the hammer, the explosive doll's parts, the bone in the safe
void WireLooseItems(Scene& scene) {
    MakeTakeable(scene, {.id = "Hammer", .touchId = 30, .label = "label_hammer", .mass = 1.0f}, true);
    MakeTakeable(scene, {.id = "Dynamite", .touchId = 501, .label = "label_dynamite", .mass = 0.3f}, false);
    MakeTakeable(scene, {.id = "Rope", .touchId = 502, .label = "label_rope", .mass = 0.4f}, false);
    MakeTakeable(scene, {.id = "WindUpDoll", .touchId = 500, .label = "label_doll", .mass = 0.4f}, false);
    ordered_json& bone = scene.Require("SkeletonBone");
    bone["transform"]["position"] = Vec(0, -0.335f, 0.08f);
    MakeTakeable(scene, {.id = "SkeletonBone", .touchId = 70, .label = "label_bone", .mass = 0.3f}, true);
}

// The generator's lever turns on a pivot by the generator's west face: down it points forward and
// down, pulled up it stands. The generator's lamp lights with the power; so does the lamp over
// the skeleton, which flickers from then on.
void WireGenerator(Scene& scene) {
    scene.Point({.id = "GeneratorLeverPivot", .name = "GeneratorLeverPivot", .at = {20.04f, 0.95f, 6.0f}});
    ordered_json& lever = scene.Require("GeneratorLever");
    lever["parent"] = "GeneratorLeverPivot";
    lever["transform"] = {{"position", Vec(0, 0.2f, 0)}};
    MakeTouchable(lever);
    lever["components"].push_back(SpatialSource());
    lever["components"].push_back(
        Component("LightSwitchBehaviour", {{"labelName", "label_lever"},
                                           {"actionName", "action_pull"},
                                           {"type", "PALANCA"},
                                           {"startingState", "CLOSED"},
                                           {"trans", ObjectRef("GeneratorLeverPivot")},
                                           {"rotationClosed", Vec(120, 0, 0)},
                                           {"rotationOpened", Vec(20, 0, 0)},
                                           {"audioClose", "locker_close"},
                                           {"actionTime", 0.5},
                                           {"validIds", {10, 31}},
                                           {"l", ObjectRef("GeneratorLamp")},
                                           {"cable", ObjectRef("GeneratorCable")},
                                           {"skl", ObjectRef("SkeletonLight")}}));
    scene.Add({.id = "GeneratorLamp", .name = "GeneratorLamp", .at = {20.8f, 1.36f, 5.7f}},
              {Mesh({.mesh = "Sphere", .size = {0.08f, 0.08f, 0.08f}, .color = {0.9f, 0.8f, 0.5f}}),
               PointLight({.color = {1.0f, 0.85f, 0.55f}, .intensity = 1.4, .range = 4})});
    ordered_json& cable =
        scene.Add({.id = "GeneratorCable", .name = "GeneratorCable", .at = {21.0f, 1.0f, 6.55f}},
                  {Mesh({.mesh = "Cylinder", .size = {0.05f, 0.06f, 0.05f}, .color = {0.1f, 0.1f, 0.11f}})});
    cable["active"] = false;
    ordered_json lamp = PointLight({.color = {0.9f, 0.25f, 0.2f}, .intensity = 1.5, .range = 5});
    lamp["enabled"] = false;
    scene.Add({.id = "SkeletonLight", .name = "SkeletonLight", .at = {7.4f, kFloor2 + 2.6f, 14.0f}},
              {Mesh({.mesh = "Sphere", .size = {0.1f, 0.1f, 0.1f}, .color = {0.5f, 0.45f, 0.4f}}), lamp,
               Component("SkeletonLightBehaviour", {{"l", ObjectRef("SkeletonLight")}})});
}

// The labels written on things: a canvas under the head-up display whose texts follow their
// points of the school.
struct WorldLabel {
    std::string id;
    std::string target;
    float size;  // reference pixels at the reference distance
    ordered_json color;
    float referenceDistance;
    float maxDistance;
    float width;
};
void AddWorldLabel(Scene& scene, const WorldLabel& label) {
    Ui(scene,
       {.id = label.id,
        .name = label.id,
        .parent = "PuzzleLabels",
        .parts = {UiRect({.anchor = kTopLeft, .size = {label.width, label.size * 1.3f}}),
                  Label({.text = "", .size = label.size, .color = label.color, .bold = true}),
                  Component("WorldLabelBehaviour", {{"target", ObjectRef(label.target)},
                                                    {"referenceDistance", Rounded(label.referenceDistance)},
                                                    {"maxDistance", Rounded(label.maxDistance)},
                                                    {"occluders", ordered_json::array({"Default"})}})}});
}

// The keypad beside the code door: the code door's lock, its keys and its four cells; a wrong code
// buzzes.
void WireKeypad(Scene& scene) {
    ordered_json& pad = scene.Require("Keypad");
    MakeTouchable(pad);
    pad["components"].push_back(SpatialSource("keypad_error"));
    ordered_json cells = ordered_json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string cell = "Keypad_cell_" + std::to_string(i);
        AddWorldLabel(scene, {.id = cell + "_label",
                              .target = cell,
                              .size = 40,
                              .color = Color(0.45f, 1.0f, 0.55f, 1),
                              .referenceDistance = 0.6f,
                              .maxDistance = 2.5f,
                              .width = 60});
        cells.push_back(ObjectRef(cell + "_label", "Text"));
    }
    pad["components"].push_back(
        Component("RoomCodeBehaviour", {{"text", cells},
                                        {"door", ObjectRef("CodeDoor", "OpenCloseBehaviour")},
                                        {"source", ObjectRef("Keypad")}}));
    for (int k = 0; k < 12; ++k) {
        ordered_json& key = scene.Require("Keypad_key_" + std::to_string(k));
        MakeTouchable(key);
        key["components"].push_back(
            Component("RoomCodeButtonBehaviour", {{"labelName", "label_keypad"},
                                                  {"actionName", "action_press"},
                                                  {"number", k < 10 ? k : (k == 10 ? -1 : -2)}}));
    }
}

// The safe: an open box of steel panels with a door on its left edge. The crank and the keyhole's
// cover turn on the door; the Nun's key shows in the keyhole once it is in.
void WireSafe(Scene& scene) {
    constexpr Rgb kSteel = {0.22f, 0.24f, 0.26f};
    scene.Require("StrongBox").erase("tag");
    const float w = 0.7f, h = 0.8f, d = 0.6f, t = 0.04f;
    MakeOpenBox(scene, {.id = "StrongBox", .size = {w, h, d}, .color = kSteel, .surface = kMetal});
    ordered_json& door = scene.Add(
        {.id = "StrongBoxDoor",
         .name = "StrongBoxDoor",
         .at = {-w / 2, 0, d / 2 + 0.02f},
         .parent = "StrongBox"},
        {Component("BoxCollider", {{"center", Vec(w / 2, 0, 0)}, {"size", Vec(w, h, t)}}), SpatialSource(),
         Component("StrongBoxBehaviour", {{"labelName", "label_safe"},
                                          {"actionName", "action_open"},
                                          {"type", "LOCKER"},
                                          {"startingState", "CLOSED_BY_KEY"},
                                          {"rotationClosed", Vec(0, 0, 0)},
                                          {"rotationOpened", Vec(0, -100, 0)},
                                          {"audioOpen", "locker_open"},
                                          {"audioClose", "locker_close"},
                                          {"actionTime", 0.8},
                                          {"manivela", ObjectRef("StrongBoxCrank")},
                                          {"key", ObjectRef("StrongBoxKey")},
                                          {"keyTapa", ObjectRef("StrongBoxKeyCover")}})});
    MakeTouchable(door);
    scene.Add({.id = "StrongBoxDoorLeaf", .name = "Leaf", .at = {w / 2, 0, 0}, .parent = "StrongBoxDoor"},
              {Mesh({.size = {w, h, t}, .color = {0.26f, 0.28f, 0.3f}, .surface = kMetal})});
    scene.Add({.id = "StrongBoxCrank",
               .name = "Crank",
               .at = {w / 2 + 0.12f, -0.05f, t / 2 + 0.01f},
               .roll = 60,
               .parent = "StrongBoxDoor"},
              {Mesh({.mesh = "Cylinder", .size = {0.08f, 0.02f, 0.08f}, .color = {0.6f, 0.6f, 0.62f}})});
    scene.Add(
        {.id = "StrongBoxCrankArm", .name = "Crank arm", .at = {0, 0.07f, 0.01f}, .parent = "StrongBoxCrank"},
        {Mesh({.size = {0.025f, 0.14f, 0.02f}, .color = {0.6f, 0.6f, 0.62f}})});
    scene.Add({.id = "StrongBoxKeyCover",
               .name = "Keyhole cover",
               .at = {w / 2 - 0.12f, 0.16f, t / 2 + 0.008f},
               .parent = "StrongBoxDoor"},
              {Mesh({.size = {0.05f, 0.07f, 0.01f}, .color = {0.7f, 0.6f, 0.25f}})});
    scene.Add({.id = "StrongBoxKey",
               .name = "Key in the keyhole",
               .at = {w / 2 - 0.12f, 0.16f, t / 2 + 0.02f},
               .parent = "StrongBoxDoor"},
              {Mesh({.size = {0.02f, 0.08f, 0.01f}, .color = {0.75f, 0.6f, 0.2f}})})["active"] = false;
}

// The skeleton lacks its head (the goat's head, 71), its cloak (72) and a leg bone (70); each
// shows on it once set.
void WireSkeleton(Scene& scene) {
    ordered_json& skeleton = scene.Require("Skeleton");
    skeleton["layer"] = kTouchableLayer;
    struct Piece {
        const char* name;
        int id;
        const char* mesh;
        Vec3 at, size;
        Rgb color;
    };
    const Piece pieces[] = {
        {.name = "bone",
         .id = 70,
         .mesh = "Capsule",
         .at = {0.09f, -0.52f, 0},
         .size = {0.06f, 0.72f, 0.06f},
         .color = {0.82f, 0.79f, 0.7f}},
        {.name = "head",
         .id = 71,
         .mesh = "Sphere",
         .at = {0, 0.76f, 0.02f},
         .size = {0.2f, 0.24f, 0.28f},
         .color = {0.36f, 0.29f, 0.21f}},
        {.name = "cloak",
         .id = 72,
         .mesh = "Box",
         .at = {0, 0.2f, 0.13f},
         .size = {0.52f, 1.0f, 0.04f},
         .color = {0.14f, 0.05f, 0.09f}},
    };
    ordered_json list = ordered_json::array();
    for (const Piece& p : pieces) {
        const std::string id = std::string("skeleton_piece_") + p.name;
        scene.Add({.id = id, .name = id, .at = p.at, .parent = "Skeleton"},
                  {Mesh({.mesh = p.mesh, .size = p.size, .color = p.color})})["active"] = false;
        list.push_back({{"name", p.name}, {"validID", p.id}, {"item", ObjectRef(id)}});
    }
    skeleton["components"].push_back(
        Component("SkeletonBehaviour",
                  {{"labelName", "label_skeleton"}, {"actionName", "action_place"}, {"pieces", list}}));
}

// The pedestal in the head's room: an old book lies on it; the bible (600) put in its place
// lowers it and knocks the bookcase over the hidden entrance.
void WirePedestal(Scene& scene) {
    ordered_json& pedestal = scene.Require("MagicLibrary");
    MakeTouchable(pedestal);
    const float y = pedestal["transform"]["position"][1].get<float>();
    pedestal["components"].push_back(SpatialSource());
    pedestal["components"].push_back(
        Component("MagicLibraryBehaviour", {{"labelName", "label_pedestal"},
                                            {"actionName", "action_place"},
                                            {"startInteractuable", false},
                                            {"bookParent", ObjectRef("Book")},
                                            {"blocker", ObjectRef("MagicLibraryBlocker")},
                                            {"usedPositionY", Rounded(y - 0.3f)}}));
    const ordered_json& at = pedestal["transform"]["position"];
    ordered_json& book = scene.Add(
        {.id = "BlockingBook",
         .name = "BlockingBook",
         .at = {at[0].get<float>(), y + 0.5f + 0.026f, at[2].get<float>()},
         .yaw = 25},
        {Mesh({.size = {0.2f, 0.05f, 0.26f}, .color = {0.3f, 0.1f, 0.08f}}),
         BoxCollider({0.2f, 0.05f, 0.26f}), Component("Rigidbody", {{"mass", 0.6}, {"isKinematic", true}}),
         Component("BookBlockingBehaviour", {{"id", 601},
                                             {"labelName", "label_book"},
                                             {"actionName", "action_take"},
                                             {"noiseDistance", 3},
                                             {"pedestal", ObjectRef("MagicLibrary")}})});
    book["tag"] = "Takeable";
    book["layer"] = kTouchableLayer;
}

// The board nailed across the trap door on the loft's side, and the one across the elevator's
// upper shutter, which frees the shutter; a nail comes out with the hammer.
void WireBoards(Scene& scene) {
    ordered_json& trapBoard = scene.Require("TrapDoorBlocker");
    MakeTouchable(trapBoard);
    trapBoard["components"].push_back(SpatialSource("caer_objeto_03"));
    trapBoard["components"].push_back(Component(
        "TrapDoorBlockerBehaviour", {{"labelName", "label_board"},
                                     {"actionName", "action_push"},
                                     {"clavos", {ObjectRef("TrapDoorNail_1"), ObjectRef("TrapDoorNail_2")}},
                                     {"nunEntranceTrigger", ObjectRef("crawl_loft")},
                                     {"seeCollider", ObjectRef("LoftPassageBlocker")},
                                     {"torque", Vec(0, 0, 1)}}));
    ordered_json& liftBoard = scene.Require("ElevatorBlocker");
    MakeTouchable(liftBoard);
    liftBoard["components"].push_back(Component("Rigidbody", {{"mass", 2}, {"isKinematic", true}}));
    liftBoard["components"].push_back(SpatialSource("caer_objeto_03"));
    liftBoard["components"].push_back(
        Component("ElevatorBlockerBehaviour",
                  {{"labelName", "label_board"},
                   {"actionName", "action_push"},
                   {"clavos", {ObjectRef("ElevatorNail_1"), ObjectRef("ElevatorNail_2")}},
                   {"persiana", ObjectRef("ElevatorShutter_floor2", "PersianaElevatorBehaviour")}}));
    for (const char* board : {"TrapDoor", "Elevator"})
        for (int i = 1; i <= 2; ++i) {
            const std::string nailId = std::string(board) + "Nail_" + std::to_string(i);
            ordered_json& nail = scene.Require(nailId);
            MakeTouchable(nail);
            nail["components"].push_back(BoxCollider({0.04f, 0.04f, 0.04f}));
            nail["components"].push_back(Component(
                "ClavoBehaviour", {{"labelName", "label_nail"},
                                   {"actionName", "action_remove"},
                                   {std::string(board) == "TrapDoor" ? "blocker" : "persianaBlocker",
                                    ObjectRef(std::string(board) + "Blocker")}}));
        }
    // the elevator's shutters roll up; the upper one only once the board is off
    for (const char* floor : {"_floor1", "_floor2"}) {
        ordered_json& shutter = scene.Require(std::string("ElevatorShutter") + floor);
        MakeTouchable(shutter);
        const float y = shutter["transform"]["position"][1].get<float>();
        ordered_json fields = {{"labelName", "label_elevator_shutter"},
                               {"actionName", "action_open_close"},
                               {"type", "PERSIANA"},
                               {"startingState", "CLOSED"},
                               {"closedHeight", Rounded(y)},
                               {"openedHeight", Rounded(y + 1.9f)},
                               {"audioOpen", "shutter"},
                               {"audioClose", "shutter"},
                               {"actionTime", 1.2}};
        if (std::string(floor) == "_floor2") fields["startInteractuable"] = false;
        shutter["components"].push_back(Component("PersianaElevatorBehaviour", fields));
    }
}

// The trap door in the loft's floor opens upwards on its west edge and stands open in the loft;
// the board nailed over it holds it down. While it is shut the loft's crawl gap is closed to the
// Nun; she shuts an open one when she stands under it in the start room.
void WireTrapDoor(Scene& scene) {
    ordered_json& trap = scene.Require("TrapDoor");
    MakeTouchable(trap);
    trap["components"].push_back(
        Component("HingeJoint", {{"anchor", Vec(0, 0, -0.45f)}, {"axis", Vec(1, 0, 0)}}));
    trap["components"].push_back(SpatialSource("trapdoor"));
    trap["components"].push_back(
        Component("TrapDoorBehaviour", {{"labelName", "label_trap_door"},
                                        {"actionName", "action_open"},
                                        {"type", "TRAP_DOOR"},
                                        {"state", "CLOSED"},
                                        {"trigger", ObjectRef("TrapDoorTrigger")},
                                        {"nunEntranceTrigger", ObjectRef("crawl_loft")},
                                        {"seeCollider", ObjectRef("LoftPassageBlocker")}}));
    scene.Require("crawl_loft")["active"] = false;
    scene.Add({.id = "LoftPassageBlocker", .name = "LoftPassageBlocker", .at = {6.0f, kFloor2, 24.0f}},
              {Component("NavmeshCut", {{"rectangleSize", {1.6, 1.6}}, {"height", 1.5}}),
               Component("EasyModeColliderBehaviour")});
}

// On easy the Nun does not crawl through the gym's gap: she goes round by the doors.
void AddEasyBlockers(Scene& scene) {
    scene.Add({.id = "EasyBlocker_crawl_gym", .name = "EasyBlocker", .at = {25.0f, 0, 19.0f}},
              {Component("NavmeshCut", {{"rectangleSize", {1.6, 1.6}}, {"height", 1.5}}),
               Component("EasyModeColliderBehaviour", {{"automatic", true}})});
}

// The mannequin's rope, cut with the scissors, drops it; on the floor the master key falls out.
void WireMannequin(Scene& scene) {
    ordered_json& rope = scene.Require("ManequinRope");
    rope["layer"] = kTouchableLayer;
    rope["components"].push_back(Component("ManequinActionBehaviour", {{"labelName", "label_mannequin_rope"},
                                                                       {"actionName", "action_cut"},
                                                                       {"manequin", ObjectRef("Mannequin")},
                                                                       {"rope", ObjectRef("ManequinRope")}}));
    scene.Require("Mannequin")["components"].push_back(
        Component("ManequinBehaviour",
                  {{"manequin", ObjectRef("Mannequin", "Rigidbody")}, {"items", {ObjectRef("MasterKey")}}}));
    // hidden in it: no collider until it falls out
    ordered_json& key = scene.Require("MasterKey");
    key["layer"] = kTouchableLayer;
    ordered_json collider = BoxCollider({0.12f, 0.03f, 0.05f});
    collider["enabled"] = false;
    key["components"].push_back(collider);
    key["components"].push_back(Component("Rigidbody", {{"mass", 0.2}, {"isKinematic", true}}));
    key["components"].push_back(Component("MasterKeyBehaviour", {{"id", 50},
                                                                 {"labelName", "label_master_key"},
                                                                 {"actionName", "action_take"},
                                                                 {"noiseDistance", 2}}));
}

// the radio on the nuns' side table: three plays lure her to it
void WireRadio(Scene& scene) {
    ordered_json& radio = scene.Require("Radio");
    radio["layer"] = kTouchableLayer;
    scene.Add({.id = "RadioSpeaker", .name = "RadioSpeaker", .parent = "Radio"},
              {SpatialSource("radio", true)});
    radio["components"].push_back(Component("RadioBehaviour", {{"labelName", "label_radio"},
                                                               {"actionName", "action_turn_on"},
                                                               {"source", ObjectRef("RadioSpeaker")},
                                                               {"noisePosition", ObjectRef("Radio")}}));
}

// Her prayer leaves a note before the ritual room's door, with the code written on it.
void AddDevilNote(Scene& scene) {
    scene.Add({.id = "DevilNote",
               .name = "DevilNote",
               .at = {kPrayX + 0.6f, kFloor2 + 0.004f, kPrayZ + 0.5f},
               .yaw = 30},
              {Mesh({.size = {0.2f, 0.006f, 0.28f}, .color = {0.85f, 0.8f, 0.68f}})})["active"] = false;
    AddWorldLabel(scene, {.id = "DevilNoteText",
                          .target = "DevilNote",
                          .size = 56,
                          .color = Color(0.45f, 0.05f, 0.04f, 1),
                          .referenceDistance = 1.0f,
                          .maxDistance = 4.0f,
                          .width = 260});
}

// what the Nun's prayer and her day reset reach in the school
void WireNun(Scene& scene) {
    ordered_json& fields = scene.Require("Nun")["overrides"]["nun"]["components"]["ZombieBehaviour"];
    fields["devilNote"] = ObjectRef("DevilNote");
    fields["devilNoteTxt"] = ObjectRef("DevilNoteText", "Text");
    fields["codeBehaviour"] = ObjectRef("Keypad", "RoomCodeBehaviour");
    fields["initialTrapDoor"] = ObjectRef("TrapDoor", "TrapDoorBehaviour");
}

}  // namespace

void WirePuzzles(Scene& scene) {
    Ui(scene, {.id = "PuzzleLabels",
               .name = "PuzzleLabels",
               .parent = "",
               .parts = {Component(
                   "Canvas",
                   {{"referenceResolution", {1920, 1080}}, {"matchWidthOrHeight", 1}, {"sortOrder", -1}})}});
    AddDealtItems(scene);
    WireLooseItems(scene);
    WireGenerator(scene);
    WireKeypad(scene);
    WireSafe(scene);
    WireSkeleton(scene);
    WirePedestal(scene);
    WireBoards(scene);
    WireTrapDoor(scene);
    AddEasyBlockers(scene);
    WireMannequin(scene);
    WireRadio(scene);
    scene.Require("Chain")["components"].push_back(Component("ChainBehaviour"));
    scene.Require("BloodStains")["components"].push_back(Component("BloodDecalsBehaviour"));
    AddDevilNote(scene);
    WireNun(scene);
}

}  // namespace schoolgen
