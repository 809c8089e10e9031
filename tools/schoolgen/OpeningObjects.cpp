#include <cmath>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What fills the openings: door leaves on their hinges, the keypad, the shutter, the exit, the
// windows, the crawl gaps and the hidden entrance. Openables.cpp makes them open and close.
namespace schoolgen {
namespace {

// Whether an opening's wall runs along X: it lies on the north or south side of a room.
bool AlongX(const Opening& o) {
    for (const Room& r : Rooms()) {
        if (r.floor != o.floor) continue;
        if ((std::fabs(o.z - r.area.z0) < 0.01f || std::fabs(o.z - r.area.z1) < 0.01f) && o.x > r.area.x0 &&
            o.x < r.area.x1)
            return true;
    }
    return false;
}

// An opening where it stands: its floor's height, the way its wall runs and the yaw that turns
// local +X along the wall.
struct Site {
    const Opening& o;
    float y;
    bool alongX;
    float yaw;
};

// How far from the doorway the Nun stands to open a door: close enough that her walk from one
// point through to the other, and the pull shut behind her, fit in the door routine's time.
constexpr float kDoorStandOff = 0.4f;

// The hinge stands at one side of the gap; the leaf hangs from it, closed. The Nun opens the door
// from a standing point on each side, facing it.
void AddDoor(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    const float hx = at.alongX ? o.x - o.width / 2 : o.x;
    const float hz = at.alongX ? o.z : o.z - o.width / 2;
    ordered_json& hinge = scene.Add({.id = o.id, .name = o.id, .at = {hx, at.y, hz}, .yaw = at.yaw});
    hinge["tag"] = "Touchable";
    if (o.doorId != 0) hinge["name"] = o.id + " (id " + std::to_string(o.doorId) + ")";
    const bool metal = o.id == "CodeDoor";
    scene.Add({.id = o.id + "_leaf", .name = "Leaf", .at = {o.width / 2, kDoorHeight / 2, 0}, .parent = o.id},
              {Mesh({.size = {o.width - 0.04f, kDoorHeight - 0.03f, 0.05f},
                     .color = metal ? Rgb{0.35f, 0.36f, 0.38f} : Rgb{0.36f, 0.24f, 0.15f},
                     .surface = metal ? kMetal : kWood})});
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -kDoorStandOff : kDoorStandOff;
        const float px = at.alongX ? o.x : o.x + s, pz = at.alongX ? o.z + s : o.z;
        const float face = at.alongX ? (side == 0 ? 0.0f : 180.0f) : (side == 0 ? 90.0f : 270.0f);
        scene.Add({.id = o.id + "_nun_" + (side == 0 ? "a" : "b"),
                   .name = "OpenPosition",
                   .at = {px, at.y, pz},
                   .yaw = face});
    }
}

// The code door's keypad beside it, on the upper hall's side: ten digits, accept and delete under
// a display of four cells. Its local +x points out of the wall, the way a key is pressed: a key
// stands out at 0.033 and goes in to 0.02; the keys' rows run down its y and their columns along z.
void AddKeypad(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    ordered_json& pad = scene.Add({.id = "Keypad",
                                   .name = "Keypad",
                                   .at = {o.x + o.width / 2 + 0.3f, at.y + 1.3f, o.z + 0.12f},
                                   .yaw = 270},
                                  {Mesh({.size = {0.04f, 0.28f, 0.2f}, .color = {0.15f, 0.16f, 0.18f}}),
                                   BoxCollider({0.06f, 0.28f, 0.2f})});
    pad["tag"] = "Touchable";
    for (int k = 0; k < 12; ++k) {
        const int number = k < 10 ? k : (k == 10 ? -1 : -2);
        ordered_json& key = scene.Add({.id = "Keypad_key_" + std::to_string(k),
                                       .name = "key " + std::to_string(number),
                                       .at = {0.033f, 0.06f - 0.045f * static_cast<float>(k / 3),
                                              -0.06f + 0.06f * static_cast<float>(k % 3)},
                                       .parent = "Keypad"},
                                      {Mesh({.size = {0.012f, 0.03f, 0.04f}, .color = {0.6f, 0.6f, 0.55f}}),
                                       BoxCollider({0.012f, 0.03f, 0.04f})});
        key["tag"] = "Touchable";
    }
    scene.Add({.id = "Keypad_screen", .name = "Screen", .at = {0.024f, 0.105f, 0}, .parent = "Keypad"},
              {Mesh({.size = {0.01f, 0.04f, 0.17f}, .color = {0.03f, 0.06f, 0.04f}})});
    for (int i = 0; i < 4; ++i)
        scene.Point({.id = "Keypad_cell_" + std::to_string(i),
                     .name = "Cell",
                     .at = {0.031f, 0.105f, -0.06f + 0.04f * static_cast<float>(i)},
                     .parent = "Keypad"});
}

// The shutter's and the exit's leaf: a solid panel across the gap.
ordered_json& AddPanel(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    ordered_json& panel =
        scene.Solid({.id = o.id,
                     .name = o.id,
                     .at = {o.x, at.y + kDoorHeight / 2, o.z},
                     .size = {at.alongX ? o.width : 0.08f, kDoorHeight, at.alongX ? 0.08f : o.width},
                     .color = {0.3f, 0.32f, 0.34f},
                     .nav = false});
    panel["tag"] = "Touchable";
    return panel;
}

// The entrance shutter: slats, the roller box over them and the button beside.
void AddShutter(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    ordered_json& shutter = AddPanel(scene, at);
    shutter["components"][0] = Textured(shutter["components"][0], kShutterSlats);
    shutter["components"][0]["fields"]["color"] = Vec(0.42f, 0.44f, 0.45f);
    scene.Add(
        {.id = "EntranceShutterRoller",
         .name = "Shutter roller",
         .at = {o.x, at.y + kDoorHeight + 0.18f, o.z}},
        {Mesh({.size = {0.34f, 0.36f, o.width + 0.3f}, .color = {0.3f, 0.31f, 0.32f}, .surface = kMetal})});
    ordered_json& button = scene.Add({.id = "EntranceShutterButton",
                                      .name = "EntranceShutterButton",
                                      .at = {o.x - 0.12f, at.y + 1.2f, o.z + o.width / 2 + 0.35f},
                                      .yaw = 270},
                                     {Mesh({.size = {0.12f, 0.2f, 0.06f}, .color = {0.7f, 0.1f, 0.05f}}),
                                      BoxCollider({0.12f, 0.2f, 0.08f})});
    button["tag"] = "Touchable";
}

// The main exit: a wooden door with its lock and the lock's bar, and the green sign over it.
void AddExit(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    ordered_json& door = AddPanel(scene, at);
    door["components"][0]["fields"]["color"] = Vec(0.32f, 0.2f, 0.12f);
    ApplySurface(door, kWood);
    ordered_json& lock =
        scene.Add({.id = "ExitLock", .name = "ExitLock", .at = {-0.08f, 0, 0.6f}, .yaw = 270, .parent = o.id},
                  {Mesh({.size = {0.12f, 0.18f, 0.06f}, .color = {0.7f, 0.6f, 0.2f}}),
                   BoxCollider({0.12f, 0.18f, 0.08f})});
    lock["tag"] = "Touchable";
    // the bar across the lock, turned down by the unlock clip
    scene.Add({.id = "ExitBar", .name = "ExitBar", .at = {0, 0, 0.05f}, .parent = "ExitLock"},
              {Mesh({.size = {0.34f, 0.04f, 0.03f}, .color = {0.35f, 0.33f, 0.3f}})});
    scene.Add(
        {.id = "exit_sign", .name = "Exit sign", .at = {o.x - 0.1f, at.y + 2.5f, o.z}, .yaw = 270},
        {Mesh({.size = {0.6f, 0.2f, 0.04f}, .color = {0.05f, 0.3f, 0.1f}, .emission = {0.1f, 0.9f, 0.3f}})});
}

// A window: the dark pane, and the moonlight falling in.
void AddWindow(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    ordered_json& pane =
        scene.Add({.id = o.id, .name = "Window", .at = {o.x, at.y + 1.6f, o.z}, .yaw = at.yaw},
                  {Mesh({.size = {o.width, 1.2f, 0.02f},
                         .color = {0.05f, 0.07f, 0.1f},
                         .emission = {0.05f, 0.07f, 0.12f}}),
                   BoxCollider({o.width, 1.2f, 0.05f})});
    pane["tag"] = "Touchable";
    scene.Add({.id = o.id + "_moon", .name = "Moonlight", .at = {0, 0.3f, 0}, .parent = o.id},
              {PointLight({.color = {0.45f, 0.55f, 0.85f}, .intensity = 0.8, .range = 3.5})});
}

// A trigger in the low gap tells crouching apart from walking into a wall.
void AddCrawlEntrance(Scene& scene, const Site& at) {
    const Opening& o = at.o;
    ordered_json& c =
        scene.Add({.id = o.id, .name = "CrawlEntrance", .at = {o.x, at.y + 0.4f, o.z}, .yaw = at.yaw},
                  {Trigger({o.width, 0.8f, 0.4f})});
    c["tag"] = "CrawlEntrance";
}

}  // namespace

void BuildOpening(Scene& scene, const Opening& o) {
    const bool alongX = AlongX(o);
    const Site at{.o = o, .y = FloorY(o.floor), .alongX = alongX, .yaw = alongX ? 0.0f : 270.0f};
    switch (o.kind) {
        case OpeningKind::Door:
            AddDoor(scene, at);
            if (o.id == "CodeDoor") AddKeypad(scene, at);
            break;
        case OpeningKind::Shutter:
            AddShutter(scene, at);
            break;
        case OpeningKind::Exit:
            AddExit(scene, at);
            break;
        case OpeningKind::Window:
            AddWindow(scene, at);
            break;
        case OpeningKind::Crawl:
            AddCrawlEntrance(scene, at);
            break;
        case OpeningKind::Hidden:
            scene.Add({.id = o.id, .name = "HiddenEntrance", .at = {o.x, at.y, o.z}, .yaw = at.yaw});
            break;
        case OpeningKind::Arch:
            break;
    }
}

}  // namespace schoolgen
