#include <cmath>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What fills the openings: door leaves on their hinges, the keypad, the shutter, the exit, the
// windows, the crawl gaps and the hidden entrance. Openables.cpp makes them open and close.
namespace schoolgen {
namespace {

// The room on each side of an opening, for the Nun's standing points.
bool AlongX(const Opening& o) {
    for (const Room& r : Rooms()) {
        if (r.floor != o.floor) continue;
        if ((std::fabs(o.z - r.area.z0) < 0.01f || std::fabs(o.z - r.area.z1) < 0.01f) && o.x > r.area.x0 &&
            o.x < r.area.x1)
            return true;
    }
    return false;
}

}  // namespace

void BuildOpening(Scene& scene, const Opening& o) {
    const float y = FloorY(o.floor);
    const bool alongX = AlongX(o);
    const float yaw = alongX ? 0.0f : 270.0f;  // local +X along the wall
    switch (o.kind) {
        case OpeningKind::Door: {
            // the hinge stands at one side of the gap; the leaf hangs from it, closed
            const float hx = alongX ? o.x - o.width / 2 : o.x;
            const float hz = alongX ? o.z : o.z - o.width / 2;
            ordered_json& hinge = scene.Add({.id = o.id, .name = o.id, .at = {hx, y, hz}, .yaw = yaw});
            hinge["tag"] = "Touchable";
            if (o.doorId != 0) hinge["name"] = o.id + " (id " + std::to_string(o.doorId) + ")";
            ordered_json& leaf = scene.Add({.id = o.id + "_leaf",
                                            .name = "Leaf",
                                            .at = {o.width / 2, kDoorHeight / 2, 0},
                                            .parent = o.id});
            const ordered_json size = Vec(o.width - 0.04f, kDoorHeight - 0.03f, 0.05f);
            const ordered_json color =
                o.id == "CodeDoor" ? Vec(0.35f, 0.36f, 0.38f) : Vec(0.36f, 0.24f, 0.15f);
            const ordered_json leafMesh = Component("MeshRenderer", {{"size", size}, {"color", color}});
            leaf["components"].push_back(Textured(leafMesh, o.id == "CodeDoor" ? kMetal : kWood));
            leaf["components"].push_back(Component("BoxCollider", {{"size", size}}));
            // the Nun's standing points, one on each side, each facing the door
            for (int side = 0; side < 2; ++side) {
                const float s = side == 0 ? -0.8f : 0.8f;
                const float px = alongX ? o.x : o.x + s, pz = alongX ? o.z + s : o.z;
                const float face = alongX ? (side == 0 ? 0.0f : 180.0f) : (side == 0 ? 90.0f : 270.0f);
                scene.Add({.id = o.id + "_nun_" + (side == 0 ? "a" : "b"),
                           .name = "OpenPosition",
                           .at = {px, y, pz},
                           .yaw = face});
            }
            if (o.id == "CodeDoor") {
                ordered_json& pad =
                    scene.Add({.id = "Keypad",
                               .name = "Keypad",
                               .at = {alongX ? o.x + o.width / 2 + 0.3f : o.x - 0.12f, y + 1.3f,
                                      alongX ? o.z - 0.12f : o.z + o.width / 2 + 0.3f},
                               .yaw = yaw});
                pad["components"].push_back(
                    Mesh({.size = {0.2f, 0.28f, 0.04f}, .color = {0.15f, 0.16f, 0.18f}}));
                pad["components"].push_back(BoxCollider({0.2f, 0.28f, 0.06f}));
                pad["tag"] = "Touchable";
                for (int k = 0; k < 12; ++k) {
                    const int number = k < 10 ? k : (k == 10 ? -1 : -2);
                    ordered_json& key =
                        scene.Add({.id = "Keypad_key_" + std::to_string(k),
                                   .name = "key " + std::to_string(number),
                                   .at = {-0.06f + 0.06f * static_cast<float>(k % 3),
                                          0.07f - 0.045f * static_cast<float>(k / 3), -0.025f},
                                   .parent = "Keypad"});
                    key["components"].push_back(
                        Mesh({.size = {0.04f, 0.03f, 0.01f}, .color = {0.6f, 0.6f, 0.55f}}));
                    key["tag"] = "Touchable";
                }
            }
            break;
        }
        case OpeningKind::Shutter:
        case OpeningKind::Exit: {
            ordered_json& s =
                scene.Solid({.id = o.id,
                             .name = o.id,
                             .at = {o.x, y + kDoorHeight / 2, o.z},
                             .size = {alongX ? o.width : 0.08f, kDoorHeight, alongX ? 0.08f : o.width},
                             .color = {0.3f, 0.32f, 0.34f},
                             .nav = false});
            s["tag"] = "Touchable";
            if (o.kind == OpeningKind::Shutter) {
                s["components"][0] = Textured(s["components"][0], kShutterSlats);
                s["components"][0]["fields"]["color"] = Vec(0.42f, 0.44f, 0.45f);
                ordered_json& roller = scene.Add({.id = "EntranceShutterRoller",
                                                  .name = "Shutter roller",
                                                  .at = {o.x, y + kDoorHeight + 0.18f, o.z}});
                roller["components"].push_back(Textured(
                    Mesh({.size = {0.34f, 0.36f, o.width + 0.3f}, .color = {0.3f, 0.31f, 0.32f}}), kMetal));
                ordered_json& button = scene.Add({.id = "EntranceShutterButton",
                                                  .name = "EntranceShutterButton",
                                                  .at = {o.x - 0.12f, y + 1.2f, o.z + o.width / 2 + 0.35f},
                                                  .yaw = 270});
                button["components"].push_back(
                    Mesh({.size = {0.12f, 0.2f, 0.06f}, .color = {0.7f, 0.1f, 0.05f}}));
                button["components"].push_back(BoxCollider({0.12f, 0.2f, 0.08f}));
                button["tag"] = "Touchable";
            } else {
                s["components"][0]["fields"]["color"] = Vec(0.32f, 0.2f, 0.12f);
                ApplySurface(s, kWood);
                ordered_json& lock = scene.Add({.id = "ExitLock",
                                                .name = "ExitLock",
                                                .at = {-0.08f, 0, 0.6f},
                                                .yaw = 270,
                                                .parent = o.id});
                lock["components"].push_back(
                    Mesh({.size = {0.12f, 0.18f, 0.06f}, .color = {0.7f, 0.6f, 0.2f}}));
                lock["components"].push_back(BoxCollider({0.12f, 0.18f, 0.08f}));
                lock["tag"] = "Touchable";
                // the bar across the lock, turned down by the unlock clip
                scene
                    .Add({.id = "ExitBar",
                          .name = "ExitBar",
                          .at = {0, 0, 0.05f},
                          .parent = "ExitLock"})["components"]
                    .push_back(Mesh({.size = {0.34f, 0.04f, 0.03f}, .color = {0.35f, 0.33f, 0.3f}}));
                ordered_json& sign = scene.Add(
                    {.id = "exit_sign", .name = "Exit sign", .at = {o.x - 0.1f, y + 2.5f, o.z}, .yaw = 270});
                ordered_json mesh = Mesh({.size = {0.6f, 0.2f, 0.04f}, .color = {0.05f, 0.3f, 0.1f}});
                mesh["fields"]["emission"] = Vec(0.1f, 0.9f, 0.3f);
                sign["components"].push_back(mesh);
            }
            break;
        }
        case OpeningKind::Window: {
            ordered_json& pane =
                scene.Add({.id = o.id, .name = "Window", .at = {o.x, y + 1.6f, o.z}, .yaw = yaw});
            pane["tag"] = "Touchable";
            ordered_json mesh = Mesh({.size = {o.width, 1.2f, 0.02f}, .color = {0.05f, 0.07f, 0.1f}});
            mesh["fields"]["emission"] = Vec(0.05f, 0.07f, 0.12f);
            pane["components"].push_back(mesh);
            pane["components"].push_back(BoxCollider({o.width, 1.2f, 0.05f}));
            // moonlight falling in
            ordered_json& moon =
                scene.Add({.id = o.id + "_moon", .name = "Moonlight", .at = {0, 0.3f, 0}, .parent = o.id});
            moon["components"].push_back(Component("Light", {{"type", "Point"},
                                                             {"color", Vec(0.45f, 0.55f, 0.85f)},
                                                             {"intensity", 0.8},
                                                             {"range", 3.5}}));
            break;
        }
        case OpeningKind::Crawl: {
            // a trigger in the low gap tells crouching apart from walking into a wall
            ordered_json& c =
                scene.Add({.id = o.id, .name = "CrawlEntrance", .at = {o.x, y + 0.4f, o.z}, .yaw = yaw});
            c["tag"] = "CrawlEntrance";
            c["components"].push_back(Trigger({o.width, 0.8f, 0.4f}));
            break;
        }
        case OpeningKind::Hidden:
            scene.Add({.id = o.id, .name = "HiddenEntrance", .at = {o.x, y, o.z}, .yaw = yaw});
            break;
        case OpeningKind::Arch:
            break;
    }
}

}  // namespace schoolgen
