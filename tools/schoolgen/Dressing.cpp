#include <string>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

namespace schoolgen {

ordered_json& Prop(Scene& scene, const std::string& id, float x, float y, float z, float yaw,
                   const char* mesh, float sx, float sy, float sz, float r, float g, float b, bool solid) {
    ordered_json& o = scene.Add({.id = id, .name = "Prop", .at = {x, y, z}, .yaw = yaw},
                                {Mesh({.mesh = mesh, .size = {sx, sy, sz}, .color = {r, g, b}})});
    if (solid) {
        o["components"].push_back(BoxCollider({sx, sy, sz}));
        if (sy > 0.5f && sx * sz > 0.2f)
            o["components"].push_back(Component("NavMeshSource", {{"size", Vec(sx, sy, sz)}}));
    }
    return o;
}

float YawOn(const WallSide side) {
    switch (side) {
        case WallSide::North:
            return 0;
        case WallSide::East:
            return 90;
        case WallSide::South:
            return 180;
        case WallSide::West:
            return 270;
    }
    return 0;
}

void Cross(Scene& scene, const std::string& id, float x, float y, float z, WallSide side, float h,
           bool black) {
    const float yaw = YawOn(side);
    const float dark[3] = {black ? 0.02f : 0.55f, black ? 0.015f : 0.42f, black ? 0.015f : 0.26f};
    Prop(scene, id, x, y, z, yaw, nullptr, h * 0.09f, h, 0.03f, dark[0], dark[1], dark[2]);
    Prop(scene, id + "_bar", x, y + h * 0.2f, z, yaw, nullptr, h * 0.55f, h * 0.09f, 0.03f, dark[0], dark[1],
         dark[2]);
}

void Candle(Scene& scene, const std::string& id, float x, float floorY, float z, float h, double light) {
    ordered_json& c =
        Prop(scene, id, x, floorY + h / 2, z, 0, "Cylinder", 0.05f, h, 0.05f, 0.85f, 0.8f, 0.65f);
    c["components"][0]["fields"]["emission"] = Vec(0.9f, 0.55f, 0.25f);
    if (light > 0)
        c["components"].push_back(Component(
            "Light",
            {{"type", "Point"}, {"color", Vec(1.0f, 0.5f, 0.22f)}, {"intensity", light}, {"range", 2.8}}));
}

// A flat thing hung on a wall, its back against the wall's face.
ordered_json& OnWall(Scene& scene, const std::string& id, WallSide side, float along, float wall, float y,
                     float w, float h, float depth, float r, float g, float b) {
    const float out = depth / 2 + kWallHalf + 0.005f;
    float x = along, z = along;
    if (side == WallSide::North) z = wall - out;
    if (side == WallSide::South) z = wall + out;
    if (side == WallSide::East) x = wall - out;
    if (side == WallSide::West) x = wall + out;
    if (side == WallSide::North || side == WallSide::South)
        x = along;
    else
        z = along;
    return Prop(scene, id, x, y, z, YawOn(side), nullptr, w, h, depth, r, g, b);
}

// A cobweb in the top corner of a wall, its hub where the wall meets the ceiling and the next wall.
void Cobweb(Scene& scene, const std::string& id, const std::string& roomId, WallSide side, float corner,
            float wall) {
    const Room& room = *RoomById(roomId);
    const float ceiling = FloorY(room.floor) + room.height;
    const Palette palette = PaletteOf(room);  // the web's ground matches the wall it hangs on
    const Rgb tint = palette.wall;
    const float s = 0.75f;
    // the hub is the quad's top left as seen from the room
    const float towards = (side == WallSide::North || side == WallSide::West) ? 1.0f : -1.0f;
    const float along = side == WallSide::East   ? corner - s / 2 - 0.05f
                        : side == WallSide::West ? corner + s / 2 + 0.05f
                                                 : corner + towards * (s / 2 + 0.05f);
    float x = along, z = along;
    const float face = kWallHalf + 0.006f;
    if (side == WallSide::North) z = wall - face;
    if (side == WallSide::South) z = wall + face;
    if (side == WallSide::East) x = wall - face;
    if (side == WallSide::West) x = wall + face;
    scene.Add({.id = id, .name = "Cobweb", .at = {x, ceiling - s / 2, z}, .yaw = YawOn(side)},
              {Mesh({.mesh = "Quad",
                     .size = {s, s, 0},
                     .color = {tint.r * 1.5f, tint.g * 1.5f, tint.b * 1.5f},
                     .surface = Surface{"cobweb.png", s}})});
}

// A stain on a wall: a dark red quad just off the wall's face.
// A smear of blood on a wall: a flattened blob with a run dripping from it.
void WallBlood(Scene& scene, const std::string& id, WallSide side, float along, float wall, float y, float w,
               float h) {
    float x = along, z = along;
    const float face = kWallHalf + 0.004f;
    if (side == WallSide::North) z = wall - face;
    if (side == WallSide::South) z = wall + face;
    if (side == WallSide::East) x = wall - face;
    if (side == WallSide::West) x = wall + face;
    scene.Point({.id = id, .name = "Blood stain", .at = {x, y, z}, .yaw = YawOn(side)});
    // flat discs turned to lie against the wall: a disc's height runs along the wall's normal
    ordered_json& blob = scene.Add({.id = id + "_blob", .name = "Blood stain", .parent = id});
    blob["transform"]["rotation"] = Vec(90, 0, 0);
    blob["components"].push_back(
        Mesh({.mesh = "Cylinder", .size = {w, 0.006f, h}, .color = {0.24f, 0.012f, 0.012f}}));
    ordered_json& run =
        scene.Add({.id = id + "_run", .name = "Blood stain", .at = {w * 0.12f, -h * 0.55f, 0}, .parent = id});
    run["transform"]["rotation"] = Vec(90, 0, 0);
    run["components"].push_back(
        Mesh({.mesh = "Cylinder", .size = {w * 0.12f, 0.006f, h * 0.7f}, .color = {0.22f, 0.01f, 0.01f}}));
}

void Paper(Scene& scene, const std::string& id, float x, float floorY, float z, float yaw) {
    Prop(scene, id, x, floorY + 0.004f, z, yaw, "Plane", 0.21f, 0, 0.3f, 0.55f, 0.53f, 0.47f);
}

void Radiator(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY) {
    ordered_json& r =
        OnWall(scene, id, side, along, wall, floorY + 0.45f, 1.1f, 0.6f, 0.1f, 0.5f, 0.5f, 0.48f);
    ApplySurface(r, kShutterSlats);
    r["components"].push_back(BoxCollider({1.1f, 0.6f, 0.1f}));
}

void NoticeBoard(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY) {
    ApplySurface(OnWall(scene, id, side, along, wall, floorY + 1.5f, 1.3f, 0.85f, 0.03f, 0.62f, 0.6f, 0.56f),
                 kCork);
}

// A row of coat hooks with a few coats left behind, dark shapes against the wall.
void CoatHooks(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY,
               int coats) {
    OnWall(scene, id, side, along, wall, floorY + 1.6f, 1.8f, 0.06f, 0.05f, 0.3f, 0.22f, 0.14f);
    const float colors[][3] = {{0.1f, 0.12f, 0.18f}, {0.25f, 0.08f, 0.07f}, {0.16f, 0.15f, 0.12f}};
    for (int i = 0; i < coats; ++i) {
        const float at = along + (static_cast<float>(i) - 1.0f) * 0.55f;
        const float length = 0.85f - 0.12f * static_cast<float>(i % 2);
        OnWall(scene, id + "_coat_" + std::to_string(i + 1), side, at, wall, floorY + 1.6f - length / 2,
               0.42f, length, 0.16f, colors[i % 3][0], colors[i % 3][1], colors[i % 3][2]);
    }
}

}  // namespace schoolgen
