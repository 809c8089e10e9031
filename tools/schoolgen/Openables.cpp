/*
 * Adds what makes doors, windows, drawers, lockers, the fridge, the oven and the entrance shutter
 * usable to objects already described as JSON. WireOpenables works on a Scene: it walks the
 * opening and furniture tables, looks objects up by id and appends components, so the openings and
 * furniture must be in the scene before it runs. AddOpenablePrefabParts works on the prefab map
 * instead and completes the locker, bed and desk. The two meet at the locker, where the prefab
 * holds the common door and the scene pass writes overrides for single instances. Door references
 * gather in one array on the way and go to the DoorsManager object last.
 */
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// Everything in the school that opens and closes, and the hiding places: the openable goes on the
// moving node (a door's hinge), which also carries the collider the child's touch ray hits.
namespace schoolgen {

namespace {

// ease in and out over the motion
ordered_json SmoothCurve() {
    // The curve is normalised, from (0, 0) to (1, 1); the length of the motion is a separate
    // field, actionTime, where a caller gives one.
    return ordered_json::array({ordered_json::array({0, 0}), ordered_json::array({1, 1})});
}

// A spatialBlend of 1 makes the sound fully positional, and playOnAwake is off so that nothing
// sounds when the school loads.
ordered_json SpatialSource() {
    return Component(
        "AudioSource",
        {{"playOnAwake", false}, {"spatialBlend", 1.0}, {"minDistance", 1.0}, {"maxDistance", 18.0}});
}

// The open leaf's footprint: a thin strip along the leaf, from its hinge.
ordered_json LeafCut(const float width) {
    // The origin is the hinge, so the centre moves half a width along local +X: a 0.66 leaf gets
    // its centre at 0.33. Sitting on the hinge, the strip turns with the leaf.
    return Component(
        "NavmeshCut",
        {{"rectangleSize", {Rounded(width), 0.12}}, {"center", Vec(width / 2, 0, 0)}, {"height", 2.0}});
}

// An object written without a rotation counts as yaw 0. Only the yaw is read; pitch and roll are
// ignored.
float YawOf(const ordered_json& o) {
    const auto& t = o["transform"];
    return t.contains("rotation") ? t["rotation"][1].get<float>() : 0.0f;
}

// Sets both tag and layer. BuildOpening already tags its doors and panes, but the layer comes from
// here, so the tag alone is not enough.
void MakeTouchable(ordered_json& o) {
    o["tag"] = "Touchable";
    o["layer"] = kTouchableLayer;
}

// doors

void WireDoor(Scene& scene, const Opening& opening, ordered_json& doors) {
    // BuildOpening must have added the hinge and its two standing points, _nun_a and _nun_b, under
    // these ids.
    ordered_json& hinge = scene.Require(opening.id);
    // The closed turn is the yaw the hinge was built with, and the open one lies 95 degrees
    // further, wrapped below 360: a door at 0 opens to 95, one at 270 opens to 365 - 360 = 5.
    const float yaw = YawOf(hinge);
    // Same size as the leaf mesh AddDoor builds; change both together, or touch and look drift
    // apart.
    const ordered_json leafSize = Vec(opening.width - 0.04f, kDoorHeight - 0.03f, 0.05f);

    ordered_json fields = {
        {"labelName", "label_door"},
        {"actionName", "action_open_close"},
        {"type", "DOOR"},
        {"startingState", opening.doorId == 0 ? "CLOSED" : "CLOSED_BY_KEY"},
        {"rotationClosed", Vec(0, yaw, 0)},
        {"rotationOpened", Vec(0, std::fmod(yaw + 95, 360.0f), 0)},
        {"audioOpen", "door_open"},
        {"audioClose", "door_close"},
        {"actionTime", 0.6},
        {"closeTime", 0.5},
        {"openCurve", SmoothCurve()},
        {"closeCurve", SmoothCurve()},
        {"openPositionForEnemie", {ObjectRef(opening.id + "_nun_a"), ObjectRef(opening.id + "_nun_b")}},
    };
    // A doorId of 0 means no key: the door starts CLOSED and carries no id field. Any other value
    // starts it CLOSED_BY_KEY and is written as its id.
    if (opening.doorId != 0) fields["id"] = opening.doorId;
    MakeTouchable(hinge);
    hinge["components"].push_back(Component(
        "BoxCollider", {{"center", Vec(opening.width / 2, kDoorHeight / 2, 0)}, {"size", leafSize}}));
    hinge["components"].push_back(SpatialSource());
    hinge["components"].push_back(LeafCut(opening.width));
    hinge["components"].push_back(Component("OpenCloseBehaviour", fields));

    for (const char* side : {"_nun_a", "_nun_b"})
        scene.Require(opening.id + side)["components"].push_back(Component("OpenPositionBehaviour"));
    // Only table doors join this list; lockers, drawers and furniture doors never reach the
    // DoorsManager.
    doors.push_back(ObjectRef(opening.id));
}

// windows: the camera point is inside the room, looking out

bool InsideSomeRoom(const int floor, const float x, const float z) {
    // The comparisons are strict, so a point exactly on a room's edge is not inside it.
    for (const Room& r : Rooms())
        if (r.floor == floor && x > r.area.x0 && x < r.area.x1 && z > r.area.z0 && z < r.area.z1) return true;
    return false;
}

// Finds which side of the pane is indoors, then hangs the camera point on that side as a child of
// the pane.
void WireWindow(Scene& scene, const Opening& opening) {
    const std::string paneId = opening.id;
    const float yaw = YawOf(scene.Require(paneId));
    const float rad = yaw * 3.14159265f / 180.0f;
    // the pane's local +Z in the world (left-handed, yaw turns +Z towards +X)
    const float fx = std::sin(rad), fz = std::cos(rad);
    // Probes half a unit in front of the pane, because the pane itself stands on the wall line. At
    // yaw 0 the front is (0, 1), so the probe is (x, z + 0.5). Only the front is tested: if no
    // room is there, the back is taken as the inside.
    const bool frontIsInside = InsideSomeRoom(opening.floor, opening.x + fx * 0.5f, opening.z + fz * 0.5f);
    const float side = frontIsInside ? 1.0f : -1.0f;
    // In the pane's frame: with the room in front, the camera stands at z 0.45 and turns 180 to
    // look back through the glass; otherwise it stands at -0.45 and keeps yaw 0. The pane hangs
    // 1.6 above the floor, so the camera is at 1.35.
    scene.Point({.id = paneId + "_view",
                 .name = "WindowView",
                 .at = {0, -0.25f, 0.45f * side},
                 .yaw = frontIsInside ? 180.0f : 0.0f,
                 .parent = paneId});
    // Looked up only after the view point is added, so no reference into the scene is held across
    // the addition.
    ordered_json& pane = scene.Require(paneId);
    MakeTouchable(pane);
    pane["components"].push_back(
        Component("WindowBehaviour", {{"labelName", "label_window"},
                                      {"actionName", "action_look"},
                                      {"type", "WINDOW"},
                                      {"startingState", "CLOSED"},
                                      {"camPosition", ObjectRef(paneId + "_view")}}));
}

// drawers slide out of their furniture, away from the wall they stand against

void WireDrawer(Scene& scene, const Furniture& f) {
    const Room* const room = RoomById(f.room);
    const Rect& r = room->area;
    // outward: away from the nearest wall; the rail's local +X points that way
    const float toWall[4] = {f.x - r.x0, r.x1 - f.x, f.z - r.z0, r.z1 - f.z};
    // Entries pair by index with toWall, so the two orders must stay the same. A drawer 0.3 from
    // the x0 wall and further from the others picks index 0: yaw 0, sliding towards +X.
    const float railYaw[4] = {0, 180, 270, 90};  // +X, -X, +Z, -Z
    int nearest = 0;
    // On a tie the earlier wall wins, since only a strictly smaller distance replaces it.
    for (int i = 1; i < 4; ++i)
        if (toWall[i] < toWall[nearest]) nearest = i;
    // A copy, not a reference: the rail is added to the scene before the position is used.
    ordered_json drawerTransform = scene.Require(f.id)["transform"];
    scene.Point(
        {.id = f.id + "_rail", .name = "DrawerRail", .yaw = railYaw[nearest]})["transform"]["position"] =
        drawerTransform["position"];
    // The rail takes over the drawer's place, and the drawer becomes its child at the origin,
    // which matches closedHeight 0. Subtracting the rail's yaw keeps the drawer facing as before:
    // yaw 90 on a rail at 270 becomes -180, and 270 - 180 is 90 again.
    ordered_json& drawer = scene.Require(f.id);
    drawer["parent"] = f.id + "_rail";
    drawer["transform"]["position"] = Vec(0, 0, 0);
    drawer["transform"]["rotation"] = Vec(0, f.yaw - railYaw[nearest], 0);
    MakeTouchable(drawer);
    drawer["components"].push_back(SpatialSource());
    drawer["components"].push_back(Component("OpenCloseBehaviour", {{"labelName", "label_drawer"},
                                                                    {"actionName", "action_open_close"},
                                                                    {"type", "DRAWER"},
                                                                    {"startingState", "CLOSED"},
                                                                    {"closedHeight", 0.0},
                                                                    {"openedHeight", 0.35},
                                                                    {"audioOpen", "drawer_open"},
                                                                    {"audioClose", "drawer_close"},
                                                                    {"actionTime", 0.4},
                                                                    {"openCurve", SmoothCurve()},
                                                                    {"closeCurve", SmoothCurve()}}));
}

// A door hung on a piece of furniture (the fridge, the oven): a hinge child with the collider and
// the openable, and a leaf child that is only its look.
struct FurnitureDoor {
    // Also the stem of the new ids: FRIDGE gives FRIDGE_door for the hinge and FRIDGE_door_leaf
    // for the leaf.
    std::string furniture;
    std::string label;
    const char* type;
    Vec3 hinge;   // in the furniture's frame
    Vec3 leaf;    // the leaf's middle, in the hinge's frame
    Vec3 size;    // the leaf's
    Vec3 opened;  // the hinge's turn when open
    // Sound names; a door that sets none uses the locker's.
    const char* open = "locker_open";
    const char* close = "locker_close";
};

// The hinge is added with no turn of its own, so closed is (0, 0, 0) and opened is relative to the
// furniture.
void WireFurnitureDoor(Scene& scene, const FurnitureDoor& d) {
    scene.Require(d.furniture);
    const std::string hingeId = d.furniture + "_door";
    ordered_json& hinge =
        scene.Add({.id = hingeId, .name = d.furniture + " door", .at = d.hinge, .parent = d.furniture});
    MakeTouchable(hinge);
    // The collider is 0.01 thicker than the visible leaf, so it stands slightly proud of it on
    // both faces.
    hinge["components"].push_back(Component(
        "BoxCollider", {{"center", Vec(d.leaf)}, {"size", Vec(d.size.x, d.size.y, d.size.z + 0.01f)}}));
    hinge["components"].push_back(SpatialSource());
    hinge["components"].push_back(Component("OpenCloseBehaviour", {{"labelName", d.label},
                                                                   {"actionName", "action_open_close"},
                                                                   {"type", d.type},
                                                                   {"startingState", "CLOSED"},
                                                                   {"rotationClosed", Vec(0, 0, 0)},
                                                                   {"rotationOpened", Vec(d.opened)},
                                                                   {"audioOpen", d.open},
                                                                   {"audioClose", d.close},
                                                                   {"openCurve", SmoothCurve()},
                                                                   {"closeCurve", SmoothCurve()}}));
    // Added last, once the hinge reference is no longer needed.
    scene.Add({.id = hingeId + "_leaf", .name = "Leaf", .at = d.leaf, .parent = hingeId},
              {Mesh({.size = d.size, .color = {0.8f, 0.8f, 0.8f}, .surface = kMetal})});
}

// the entrance shutter rises when its button is pressed with the power on

void WireEntranceShutter(Scene& scene) {
    ordered_json& shutter = scene.Require("EntranceShutter");
    // The panel's origin is its middle, so this is half a door height above the floor, not the
    // floor itself. The opened height is 2.05 above it.
    const float closedY = shutter["transform"]["position"][1].get<float>();
    // Only the layer is needed here; AddPanel has already set the tag.
    shutter["layer"] = kTouchableLayer;
    shutter["components"].push_back(SpatialSource());
    shutter["components"].push_back(
        Component("PersianaCustomAnimationBehaviour",
                  {{"labelName", "label_shutter"},
                   {"actionName", "action_open"},
                   {"key_message", "shutter_closed"},
                   {"doNoise", true},
                   {"col", {{"object", "EntranceShutter"}, {"component", "BoxCollider"}}}}));
    // The openable sits on the button but moves the shutter, through trans.
    ordered_json& button = scene.Require("EntranceShutterButton");
    MakeTouchable(button);
    button["components"].push_back(
        Component("PersianaEntranceBehaviour", {{"labelName", "label_entrance_button"},
                                                {"actionName", "action_press"},
                                                {"type", "PERSIANA"},
                                                {"startingState", "CLOSED"},
                                                {"trans", ObjectRef("EntranceShutter")},
                                                {"closedHeight", Rounded(closedY)},
                                                {"openedHeight", Rounded(closedY + 2.05f)},
                                                {"audioOpen", "shutter"},
                                                {"audioClose", "shutter"},
                                                {"actionTime", 2.5},
                                                {"maxHearDistance", 20.0},
                                                {"linkedDoors", {ObjectRef("EntranceShutter")}},
                                                {"button", ObjectRef("EntranceShutterButton")}}));
}

// the first window's hint, in the start room

void AddWindowHint(Scene& scene) {
    // Centred at height 1 and 2 tall, the box reaches from 0 to 2; it covers x 0 to 2 and z 19.8
    // to 22.2.
    scene.Add({.id = "WindowHint", .name = "WindowMessageTrigger", .at = {1.0f, 1.0f, 21.0f}},
              {Trigger({2.0f, 2.0f, 2.4f}), Component("WindowMessageTrigger")});
}

// Every locker's door is named after its locker; LOCKER_10 opens only with the code sheet found
// somewhere in the school.
void NameLockerDoor(Scene& scene, const Furniture& f) {
    ordered_json& body = scene.Require(f.id + "_body");
    // Written on this instance's overrides, under the prefab's object id "hinge", so other lockers
    // keep their own names. Indexing creates levels that do not exist yet.
    body["overrides"]["hinge"]["name"] = f.id + " door";
    if (f.id != "LOCKER_10") return;
    // Lists only what differs from the prefab's door, which starts plainly CLOSED.
    body["overrides"]["hinge"]["components"]["OpenCloseBehaviour"] = {
        {"startingState", "CLOSED_BY_KEY"},
        {"needObjectToOpen", true},
        {"neededObjectID", 45},
        {"needObjectKeyMessage", "need_locker_code"},
    };
}

}  // namespace

void WireOpenables(Scene& scene) {
    ordered_json doors = ordered_json::array();
    // Other kinds of opening pass through untouched; the shutter is wired by its fixed id further
    // down.
    for (const Opening& o : Openings()) {
        if (o.kind == OpeningKind::Door) WireDoor(scene, o, doors);
        if (o.kind == OpeningKind::Window) WireWindow(scene, o);
    }
    for (const Furniture& f : FurnitureTable()) {
        // Drawers are recognised by the start of their id and lockers by their prefab, so a new
        // drawer needs one of these prefixes to open.
        if (f.id.starts_with("KITCHEN_DRAWER") || f.id.starts_with("DENTAL_DRAWER")) WireDrawer(scene, f);
        if (f.prefab == "school_locker") NameLockerDoor(scene, f);
    }
    // the fridge opens towards the room (its local +Z), the oven's door drops forward (local -Z)
    WireFurnitureDoor(scene, {.furniture = "FRIDGE",
                              .label = "label_fridge",
                              .type = "LOCKER",
                              .hinge = {-0.4f, 0, 0.42f},
                              .leaf = {0.4f, 0, 0},
                              .size = {0.8f, 1.86f, 0.04f},
                              .opened = {0, -100, 0}});
    // Hinged along the bottom: the leaf's middle is 0.3 above the hinge, and a pitch of -85 tips
    // its top towards -Z.
    WireFurnitureDoor(scene, {.furniture = "stove",
                              .label = "label_oven",
                              .type = "PUERTA_HORNO",
                              .hinge = {0, -0.35f, -0.37f},
                              .leaf = {0, 0.3f, 0},
                              .size = {0.9f, 0.55f, 0.03f},
                              .opened = {-85, 0, 0}});
    WireEntranceShutter(scene);
    AddWindowHint(scene);
    // Must follow the loop over the openings, which fills doors.
    scene.Add({.id = "DoorsManager", .name = "DoorsManager"},
              {Component("DoorsManager", {{"doors", doors}})});
}

// The locker's door, its hiding volume and the quick hiding spots of beds and desks.
void AddOpenablePrefabParts(std::map<std::string, ordered_json>& prefabs) {
    // Returns a reference into the prefab's objects array, good only until something is appended
    // to that array.
    auto object = [](ordered_json& prefab, const std::string& id) -> ordered_json& {
        for (ordered_json& o : prefab["objects"])
            if (o["id"] == id) return o;
        throw std::runtime_error("schoolgen: the prefab has no object '" + id + "'");
    };

    ordered_json& locker = prefabs.at("school_locker");
    ordered_json& hinge = object(locker, "hinge");
    MakeTouchable(hinge);
    // Replaces whatever components the hinge had, while the hide objects below are appended to and
    // keep theirs. References such as nun_point name objects within the prefab.
    hinge["components"] = ordered_json::array(
        {Component("BoxCollider", {{"center", Vec(0.33f, 0, 0)}, {"size", Vec(0.66f, 1.86f, 0.03f)}}),
         SpatialSource(), LeafCut(0.66f),
         Component("OpenCloseBehaviour", {{"labelName", "label_locker"},
                                          {"actionName", "action_open_close"},
                                          {"type", "LOCKER"},
                                          {"startingState", "CLOSED"},
                                          {"rotationClosed", Vec(0, 0, 0)},
                                          {"rotationOpened", Vec(0, -100, 0)},
                                          {"audioOpen", "locker_open"},
                                          {"audioClose", "locker_close"},
                                          {"actionTime", 0.4},
                                          {"openCurve", SmoothCurve()},
                                          {"closeCurve", SmoothCurve()},
                                          {"openPositionForEnemie", {ObjectRef("nun_point")}}})});
    object(locker, "nun_point")["components"] = ordered_json::array({Component("OpenPositionBehaviour")});
    object(locker, "hide")["components"].push_back(
        Component("HiddenTrigger", {{"door", ObjectRef("hinge")}}));

    // the quick hiding spots: where the camera goes, and where the Nun finds the body
    const ordered_json fastHide = Component(
        "FastHide", {{"camPosition", ObjectRef("cam")}, {"nunPositionDiscover", ObjectRef("body")}});
    // The bed gets the component only, so its prefab must already hold objects with the ids cam
    // and body.
    object(prefabs.at("school_bed"), "hide")["components"].push_back(fastHide);

    // under the desk: the body lies beneath the top, the camera peeks out of the front
    ordered_json& desk = prefabs.at("school_desk");
    // Both points go in before the hide object is looked up, since appending can move the array's
    // elements. Their ids must match those fastHide refers to.
    desk["objects"].push_back(Obj({.id = "cam", .name = "camPosition", .at = {0, 0.4f, 0.1f}}));
    desk["objects"].push_back(Obj({.id = "body", .name = "nunPositionDiscover", .at = {0, 0.1f, 0}}));
    object(desk, "hide")["components"].push_back(fastHide);
}

}  // namespace schoolgen
