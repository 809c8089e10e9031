/*
 * Builds a corridor from stretched boxes, lights and a camera, appended to a Scene that the caller
 * passes in. AddCorridor writes fog and ambient light into the scene's settings, then runs Shell,
 * Lockers, Doors, Light and Camera. These share one space: x runs across from -1.6 to 1.6, y up
 * from the floor at 0, and z from the back wall at 0 to the window at 26. Boxes go through Add,
 * which turns a Piece into a mesh object. CameraDriftClip stands apart and returns the animation
 * data for the camera's sway.
 */
#include <cmath>
#include <string>

#include "tools/menugen/Menus.h"

// The corridor behind the menus: linoleum, plaster over a dark dado, a row of lockers, classroom
// doors, moonlight through the window at its end and a tube that keeps failing. Fog swallows the
// far end. Built of boxes and the school's own textures.
namespace menugen {
namespace {

using uigen::Component;
using uigen::Ref;

// The clear space inside the walls, in metres. The shell's boxes are placed outside it, so
// changing a size moves the walls and what is placed from them, but not the fixed z positions of
// lockers, doors and lamps.
constexpr float kWidth = 3.2f, kHeight = 3.0f, kLength = 26.0f;

// Rounds to three decimals in double precision, so that 0.55f is written as 0.55 and not as the
// longer value the float really holds. Anything finer than a millimetre is lost.
ordered_json Vec(const float x, const float y, const float z) {
    const auto round = [](const float v) { return std::round(v * 1000.0) / 1000.0; };
    return {round(x), round(y), round(z)};
}

struct Surface {
    const char* texture;
    float tile;  // metres a copy covers
};
constexpr Surface kLinoleum{"textures/linoleum.png", 1.2f}, kPlaster{"textures/plaster.png", 2.0f},
    kCeiling{"textures/ceiling_tiles.png", 1.2f}, kWood{"textures/wood.png", 1.0f},
    kMetal{"textures/metal.png", 0.8f}, kCork{"textures/cork.png", 1.2f};

// A box of the set: where its centre is, its size and colour, and what it is made of.
struct Piece {
    // Callers fill a Piece with designated initialisers, which have to follow the order of
    // declaration, so moving a field here means reordering it in the calls too.
    std::string id, name;
    std::array<float, 3> at{0, 0, 0};
    std::array<float, 3> size{1, 1, 1};
    std::array<float, 3> color{1, 1, 1};
    // Null leaves the box in its plain colour. The pointer is not owned; the surfaces above are
    // constants that last for the whole run.
    const Surface* surface = nullptr;
    std::array<float, 3> glow{0, 0, 0};  // emission
    // Degrees about the vertical axis through the box's centre, not about an edge.
    float yaw = 0;
};

void Add(uigen::Scene& scene, const Piece& p) {
    ordered_json mesh = {{"size", Vec(p.size[0], p.size[1], p.size[2])},
                         {"color", Vec(p.color[0], p.color[1], p.color[2])}};
    if (p.surface != nullptr) {
        mesh["texture"] = p.surface->texture;
        mesh["textureSize"] = {p.surface->tile, p.surface->tile};
    }
    // A glow of all zeros leaves the emission field out, which is how the unlit door panes pass
    // through here.
    if (p.glow[0] + p.glow[1] + p.glow[2] > 0) mesh["emission"] = Vec(p.glow[0], p.glow[1], p.glow[2]);
    ordered_json& o = scene.Add(p.id, p.name, "", {Component("MeshRenderer", mesh)});
    o["transform"] = {{"position", Vec(p.at[0], p.at[1], p.at[2])}};
    if (p.yaw != 0) o["transform"]["rotation"] = Vec(0, p.yaw, 0);
}

// Each slab is 0.1 thick and centred 0.05 outside the clear space, so its inner face lies exactly
// on the boundary: the left wall is centred at x -1.65 and its face is at -1.6.
void Shell(uigen::Scene& scene) {
    const float mid = kLength / 2, side = kWidth / 2;
    Add(scene, {.id = "floor",
                .name = "Floor",
                .at = {0, -0.05f, mid},
                .size = {kWidth, 0.1f, kLength},
                .color = {0.46f, 0.43f, 0.38f},
                .surface = &kLinoleum});
    Add(scene, {.id = "ceiling",
                .name = "Ceiling",
                .at = {0, kHeight + 0.05f, mid},
                .size = {kWidth, 0.1f, kLength},
                .color = {0.5f, 0.5f, 0.48f},
                .surface = &kCeiling});
    for (const float x : {-side - 0.05f, side + 0.05f}) {
        const std::string at = x < 0 ? "left" : "right";
        Add(scene, {.id = "wall_" + at,
                    .name = "Wall",
                    .at = {x, kHeight / 2, mid},
                    .size = {0.1f, kHeight, kLength},
                    .color = {0.52f, 0.49f, 0.42f},
                    .surface = &kPlaster});
        // The dado is moved towards the middle on either side. On the left its centre is -1.65 +
        // 0.06 = -1.59 and it is 0.02 thick, so it stands from the plaster at -1.6 out to -1.58.
        const float dado = x < 0 ? x + 0.06f : x - 0.06f;
        Add(scene, {.id = "dado_" + at,
                    .name = "Dado",
                    .at = {dado, 0.55f, mid},
                    .size = {0.02f, 1.1f, kLength},
                    .color = {0.17f, 0.23f, 0.2f},
                    .surface = &kWood});
    }
    Add(scene, {.id = "wall_end",
                .name = "Wall",
                .at = {0, kHeight / 2, kLength + 0.05f},
                .size = {kWidth, kHeight, 0.1f},
                .color = {0.5f, 0.47f, 0.41f},
                .surface = &kPlaster});
    Add(scene, {.id = "wall_back",
                .name = "Wall",
                .at = {0, kHeight / 2, -0.05f},
                .size = {kWidth, kHeight, 0.1f},
                .color = {0.5f, 0.47f, 0.41f},
                .surface = &kPlaster});
}

// the lockers down the left wall, one of them standing ajar
void Lockers(uigen::Scene& scene) {
    // Lockers are 0.5 deep, so they reach from x -1.59, just inside the dado, to their fronts at
    // -1.09.
    const float x = -kWidth / 2 + 0.26f;
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        // A pitch of 0.62 for lockers 0.6 wide leaves a 2 cm gap between neighbours. The row runs
        // from z 2.9 to 10.32.
        const float z = 3.2f + 0.62f * static_cast<float>(i);
        // The remainder goes 0, 1, 2 and round again, giving shades of 0.9, 0.95 and 1, so that no
        // two neighbours have the same colour.
        const float shade = 0.9f + 0.1f * static_cast<float>((i * 7) % 3) / 2;
        Add(scene, {.id = "locker_" + n,
                    .name = "Locker",
                    .at = {x, 0.95f, z},
                    .size = {0.5f, 1.9f, 0.6f},
                    .color = {0.28f * shade, 0.34f * shade, 0.38f * shade},
                    .surface = &kMetal});
        // Three slots at heights 1.62, 1.56 and 1.5, each resting on the locker's front and
        // standing 1 cm out from it.
        for (int vent = 0; vent < 3; ++vent) {
            Add(scene, {.id = "locker_" + n + "_vent_" + std::to_string(vent),
                        .name = "Vent",
                        .at = {x + 0.255f, 1.62f - 0.06f * static_cast<float>(vent), z},
                        .size = {0.01f, 0.02f, 0.36f},
                        .color = {0.05f, 0.05f, 0.06f}});
        }
    }
    // The door turns about its centre, so the centre is set out from the row: half its length,
    // 0.29, times the sine of 38 degrees is about 0.18, which brings one edge to x -1.10, at the
    // lockers' fronts, and swings the other out to -0.74.
    Add(scene, {.id = "locker_ajar",
                .name = "Locker door",
                .at = {x + 0.42f, 0.95f, 3.2f + 0.62f * 5 + 0.22f},
                .size = {0.02f, 1.86f, 0.58f},
                .color = {0.26f, 0.32f, 0.36f},
                .surface = &kMetal,
                .yaw = -38});
}

// the classroom doors on the right, their glass panes dark but for one faint glow
void Doors(uigen::Scene& scene) {
    // The pieces are layered towards the middle of the corridor: the frame's face is at x 1.555,
    // the door's at 1.525 and the glass's at 1.515. Keep them apart, since faces in one plane
    // would flicker.
    const float x = kWidth / 2 - 0.03f;
    const float doors[] = {5.5f, 13.5f, 20.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Add(scene, {.id = "door_frame_" + n,
                    .name = "Door frame",
                    .at = {x + 0.01f, 1.1f, doors[i]},
                    .size = {0.05f, 2.3f, 1.2f},
                    .color = {0.12f, 0.09f, 0.07f},
                    .surface = &kWood});
        Add(scene, {.id = "door_" + n,
                    .name = "Door",
                    .at = {x - 0.02f, 1.05f, doors[i]},
                    .size = {0.05f, 2.1f, 1.0f},
                    .color = {0.38f, 0.25f, 0.16f},
                    .surface = &kWood});
        const bool lit = i == 1;
        Add(scene, {.id = "door_glass_" + n,
                    .name = "Glass",
                    .at = {x - 0.05f, 1.55f, doors[i]},
                    .size = {0.01f, 0.5f, 0.4f},
                    .color = {0.05f, 0.06f, 0.08f},
                    .glow = lit ? std::array<float, 3>{0.05f, 0.09f, 0.08f} : std::array<float, 3>{0, 0, 0}});
    }
    Add(scene, {.id = "notice_board",
                .name = "Notice board",
                .at = {x - 0.02f, 1.5f, 9.5f},
                .size = {0.03f, 0.9f, 1.6f},
                .color = {0.55f, 0.42f, 0.3f},
                .surface = &kCork});
    // Height, position along the corridor, and a number used only for the id, kept as a float so
    // that one array type holds all three. The sheets lie within the board, which spans z 8.7 to
    // 10.3.
    const std::array<float, 3> papers[] = {{1.65f, 9.1f, 0}, {1.4f, 9.7f, 1}, {1.62f, 10.0f, 2}};
    for (const auto& [y, z, k] : papers) {
        Add(scene, {.id = "notice_" + std::to_string(static_cast<int>(k)),
                    .name = "Paper",
                    .at = {x - 0.04f, y, z},
                    .size = {0.005f, 0.3f, 0.22f},
                    .color = {0.75f, 0.72f, 0.64f}});
    }
}

// the window at the end, the moon behind it, and what the lamps give
void Light(uigen::Scene& scene) {
    // Frame, pane and bars each sit in front of the one before, with faces at z 25.96, 25.94 and
    // 25.92. The pane is 0.2 smaller than the frame both ways, which leaves a border of 0.1 all
    // round.
    Add(scene, {.id = "window_frame",
                .name = "Window frame",
                .at = {0, 1.6f, kLength - 0.02f},
                .size = {1.5f, 1.9f, 0.04f},
                .color = {0.1f, 0.1f, 0.11f}});
    Add(scene, {.id = "window",
                .name = "Window",
                .at = {0, 1.6f, kLength - 0.05f},
                .size = {1.3f, 1.7f, 0.02f},
                .color = {0.04f, 0.05f, 0.08f},
                .glow = {0.16f, 0.22f, 0.36f}});
    for (int bar = 0; bar < 2; ++bar) {
        Add(scene, {.id = "window_bar_" + std::to_string(bar),
                    .name = "Bar",
                    .at = {0, 1.6f, kLength - 0.07f},
                    .size = bar == 0 ? std::array<float, 3>{0.04f, 1.7f, 0.02f}
                                     : std::array<float, 3>{1.3f, 0.04f, 0.02f},
                    .color = {0.08f, 0.08f, 0.09f}});
    }
    // The window is a glowing slab on a solid wall, not an opening, so the moon's spot stands
    // inside the corridor at z 25.7, turned half round and tilted. With a range of 16 it reaches
    // no nearer to the back wall than about z 9.7.
    ordered_json& moon = scene.Add("moonlight", "Moonlight", "",
                                   {Component("Light", {{"type", "Spot"},
                                                        {"color", Vec(0.55f, 0.68f, 1.0f)},
                                                        {"intensity", 2.2f},
                                                        {"range", 16},
                                                        {"spotAngle", 70}})});
    moon["transform"] = {{"position", Vec(0, 2.2f, kLength - 0.3f)}, {"rotation", Vec(18, 180, 0)}};

    // the school's own tubes, dimmer than in the school: the near one keeps failing
    const struct {
        const char* id;
        const char* prefab;
        float z, intensity;
    } lamps[] = {{"lamp_near", "school_lamp_failing", 6.5f, 1.7f},
                 {"lamp_far", "school_lamp_cold", 17.0f, 1.2f}};
    for (const auto& lamp : lamps) {
        ordered_json& o = scene.Add(lamp.id, "Lamp", "", {});
        // The lamp's parts come from its prefab, so the empty components list that Add wrote is
        // removed. Only the intensity of the Light on the prefab's part called light is
        // overridden.
        o.erase("components");
        o["transform"] = {{"position", Vec(0, kHeight - 0.05f, lamp.z)}};
        o["prefab"] = lamp.prefab;
        o["overrides"] = {{"light", {{"components", {{"Light", {{"intensity", lamp.intensity}}}}}}}};
    }
}

void Camera(uigen::Scene& scene, const CameraPose& pose) {
    // The pose goes on the rig and the drift on the camera beneath it, because the clip's keys are
    // small offsets around zero that would replace the pose if both were on one object.
    ordered_json& rig = scene.Add("camera_rig", "Camera rig", "", {});
    rig["transform"] = {{"position", Vec(pose.x, pose.y, pose.z)},
                        {"rotation", Vec(pose.pitch, pose.yaw, 0)}};
    ordered_json& camera = scene.Add(
        "camera", "Menu camera", "camera_rig",
        {Component("Camera", {{"fieldOfView", 58},
                              {"nearClipPlane", 0.05f},
                              {"farClipPlane", 40},
                              {"clearColor", Vec(0.01f, 0.012f, 0.02f)}}),
         Component("Animation",
                   {{"clips", ordered_json::array({{{"name", "drift"}, {"file", kCameraDriftClip}}})},
                    {"clip", "drift"}})});
    camera["tag"] = "MainCamera";
}

}  // namespace

// Replaces any render settings already in the scene. The ids are fixed and Scene does not check
// for duplicates, so call it once per scene and keep menu ids such as "camera" and "window" clear
// of it.
void AddCorridor(uigen::Scene& scene, const CameraPose& pose) {
    // Fog of this kind leaves exp(-(density x distance)²) of a colour: about 49% at 10 m and under
    // 1% at 26 m. Its colour equals the camera's clear colour, so the two need changing together.
    scene.settings()["render"] = {{"ambientLight", Vec(0.03f, 0.034f, 0.05f)},
                                  {"fog", true},
                                  {"fogMode", "ExponentialSquared"},
                                  {"fogColor", Vec(0.01f, 0.012f, 0.02f)},
                                  {"fogDensity", 0.085f}};
    Shell(scene);
    Lockers(scene);
    Doors(scene);
    Light(scene);
    Camera(scene, pose);
}

// A slow sway of the head, as if someone stood there holding their breath: 12 s, looping.
ordered_json CameraDriftClip() {
    // This kLength is the clip's duration in seconds and hides the corridor's length of the same
    // name.
    constexpr float kLength = 12, kTau = 6.2831853f;
    ordered_json position = ordered_json::array(), rotation = ordered_json::array();
    // Twenty-five keys, half a second apart. The last one, at 12 s, repeats the first, so the loop
    // closes without a jump.
    for (int i = 0; i <= 24; ++i) {
        const float t = kLength * static_cast<float>(i) / 24, phase = t / kLength * kTau;
        const auto round = [](const float v) { return std::round(v * 1000.0) / 1000.0; };
        // Each sine runs one or two whole turns per clip, which the loop depends on; a factor such
        // as 1.5 would break it. At 3 s the phase is a quarter turn, giving an offset of 0.04, 0
        // and 0.032.
        position.push_back({{"time", round(t)},
                            {"value", Vec(0.04f * std::sin(phase), 0.02f * std::sin(2 * phase),
                                          0.06f * std::sin(phase + 1))}});
        rotation.push_back({{"time", round(t)},
                            {"value", Vec(0.8f * std::sin(2 * phase + 0.5f), 1.6f * std::sin(phase),
                                          0.4f * std::sin(phase + 2))}});
    }
    return {{"length", kLength},
            {"wrapMode", "Loop"},
            {"curves", {{"", {{"position", position}, {"rotation", rotation}}}}}};
}

}  // namespace menugen
