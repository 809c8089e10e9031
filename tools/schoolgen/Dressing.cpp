/*
 * Builds the decorative objects of the rooms as scene entries, from free-standing props to things
 * fixed on walls. Each builder turns a small description into positions, sizes and colours and
 * adds the result to the scene it is given. Solid-looking pieces go through AddProp, wall-mounted
 * ones usually through Hang first, while cobwebs and blood stains add their own thin meshes
 * directly. OffWall and YawOn together place a wall piece: one finds the point in front of the
 * wall, the other turns the piece towards the room, so their cases must agree. Nothing is kept
 * between calls except what is written into the scene.
 */
#include <algorithm>
#include <string>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

namespace schoolgen {
namespace {

// A point `out` metres into the room from a wall's line, `along` metres along the wall.
Vec3 OffWall(const WallSpot& spot, const float y, const float out) {
    const float wall = spot.wall, along = spot.along;
    switch (spot.side) {
        case WallSide::North:
            return {along, y, wall - out};
        case WallSide::South:
            return {along, y, wall + out};
        case WallSide::East:
            return {wall - out, y, along};
        case WallSide::West:
            return {wall + out, y, along};
    }
    // Reached only if the side is none of the four enumerators; it gives every path a return
    // value.
    return {along, y, along};
}

}  // namespace

// Adds the mesh under the prop's id and returns its JSON object, so that callers such as AddCandle
// can append further components to it.
ordered_json& AddProp(Scene& scene, const Prop& prop) {
    ordered_json& o = scene.Add({.id = prop.id,
                                 .name = "Prop",
                                 .at = prop.at,
                                 .pitch = prop.pitch,
                                 .yaw = prop.yaw,
                                 .roll = prop.roll},
                                {Mesh({.mesh = prop.mesh,
                                       .size = prop.size,
                                       .color = prop.color,
                                       .emission = prop.emission,
                                       .surface = prop.surface})});
    if (prop.solid) {
        const Vec3 s = prop.size;
        o["components"].push_back(BoxCollider(s));
        // Both limits must be passed before the prop counts in the navigation mesh: a solid 0.5 by
        // 0.5 block 1 high has a footprint of 0.25 and is added, a 0.4 by 0.4 one has 0.16 and
        // only gets its collider.
        if (s.y > 0.5f && s.x * s.z > 0.2f)
            o["components"].push_back(Component("NavMeshSource", {{"size", Vec(s)}}));
    }
    return o;
}

// These angles pair with the signs in OffWall: at yaw 0 a quad faces -Z, which leads away from a
// north wall, where the room lies at smaller z.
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

ordered_json& Hang(Scene& scene, const OnWall& thing) {
    // The wall is given by its centre line, so kWallHalf reaches its face and the last 0.005 keeps
    // the two surfaces from coinciding. A projecting thing is turned a further 90 degrees, so its
    // width, not its depth, reaches into the room: 0.6 wide puts its middle 0.335 from the face.
    const float out = (thing.projecting ? thing.size.x / 2 + 0.03f : thing.size.z / 2) + kWallHalf + 0.005f;
    return AddProp(scene, {.id = thing.id,
                           .at = OffWall(thing.on, thing.y, out),
                           .yaw = YawOn(thing.on.side) + (thing.projecting ? 90.0f : 0.0f),
                           .size = thing.size,
                           .color = thing.color,
                           .emission = thing.emission,
                           .surface = thing.surface});
}

// Unlike Hang, this takes the position as given, so the caller must already have moved it out of
// the wall.
void HangCross(Scene& scene, const Cross& cross) {
    const float yaw = YawOn(cross.side), h = cross.height;
    const Rgb color = cross.black ? Rgb{0.02f, 0.015f, 0.015f} : Rgb{0.55f, 0.42f, 0.26f};
    AddProp(scene,
            {.id = cross.id, .at = cross.at, .yaw = yaw, .size = {h * 0.09f, h, 0.03f}, .color = color});
    AddProp(scene, {.id = cross.id + "_bar",
                    .at = {cross.at.x, cross.at.y + h * 0.2f, cross.at.z},
                    .yaw = yaw,
                    .size = {h * 0.55f, h * 0.09f, 0.03f},
                    .color = color});
}

void AddCandle(Scene& scene, const Candle& candle) {
    const float h = candle.height;
    ordered_json& c = AddProp(scene, {.id = candle.id,
                                      .at = {candle.x, candle.base + h / 2, candle.z},
                                      .mesh = "Cylinder",
                                      .size = {0.05f, h, 0.05f},
                                      .color = {0.85f, 0.8f, 0.65f},
                                      .emission = {0.9f, 0.55f, 0.25f}});
    // The wax glows either way; only the point light depends on this value.
    if (candle.light > 0)
        c["components"].push_back(
            PointLight({.color = {1.0f, 0.5f, 0.22f}, .intensity = candle.light, .range = 2.8}));
}

void AddPaper(Scene& scene, const Paper& paper) {
    AddProp(scene, {.id = paper.id,
                    .at = {paper.x, paper.floorY + 0.004f, paper.z},
                    .yaw = paper.yaw,
                    .mesh = "Plane",
                    .size = {0.21f, 0, 0.3f},
                    .color = {0.55f, 0.53f, 0.47f}});
}

void AddCobweb(Scene& scene, const Cobweb& web) {
    // The result is dereferenced at once, so web.room must name an existing room.
    const Room& room = *RoomById(web.room);
    const float ceiling = FloorY(room.floor) + room.height;
    const Rgb tint = PaletteOf(room).wall;  // the web's ground matches the wall it hangs on
    const float s = 0.75f;
    // the hub is the quad's top left as seen from the room
    const float towards = (web.side == WallSide::North || web.side == WallSide::West) ? 1.0f : -1.0f;
    // The corner must be the one on the left as seen from the room, since the hub is at the quad's
    // left edge. With a corner at 10, a north or west web is centred at 10.425 and a south or east
    // one at 9.575, each edge stopping 0.05 short of the corner line.
    const float along = web.side == WallSide::East   ? web.corner - s / 2 - 0.05f
                        : web.side == WallSide::West ? web.corner + s / 2 + 0.05f
                                                     : web.corner + towards * (s / 2 + 0.05f);
    scene.Add({.id = web.id,
               .name = "Cobweb",
               .at = OffWall({.side = web.side, .wall = web.wall, .along = along}, ceiling - s / 2,
                             kWallHalf + 0.006f),
               .yaw = YawOn(web.side)},
              {Mesh({.mesh = "Quad",
                     .size = {s, s, 0},
                     .color = {std::min(1.0f, tint.r * 1.5f), std::min(1.0f, tint.g * 1.5f),
                               std::min(1.0f, tint.b * 1.5f)},
                     .surface = Surface{"cobweb.png", s}})});
}

void AddSmear(Scene& scene, const Smear& smear) {
    const float w = smear.width, h = smear.width * 2;
    scene.Add({.id = smear.id,
               .name = "Blood stain",
               .at = OffWall(smear.on, smear.y, kWallHalf + 0.004f),
               .yaw = YawOn(smear.on.side)},
              {Mesh({.mesh = "Quad",
                     .size = {w, h, 0},
                     .color = smear.ground,
                     .surface = Surface{"blood_run.png", w, h}})});
    if (!smear.pooled) return;
    // the pool: overlapping flat spills, wet enough to catch a little light
    const struct {
        float along, out, sx, sz;
    } spills[] = {{0.02f, 0.28f, 0.72f, 0.5f}, {-0.2f, 0.46f, 0.34f, 0.28f}, {0.25f, 0.12f, 0.26f, 0.2f}};
    int n = 0;
    // The increment sits in the id, and braced initializers run left to right, so the height and
    // yaw below already use the new number. The spills are centred 0.004, 0.005 and 0.006 above
    // the floor, which keeps their overlapping tops apart.
    for (const auto& spill : spills)
        scene.Add({.id = smear.id + "_pool_" + std::to_string(++n),
                   .name = "Blood stain",
                   .at = OffWall(
                       {.side = smear.on.side, .wall = smear.on.wall, .along = smear.on.along + spill.along},
                       smear.floorY + 0.003f + 0.001f * static_cast<float>(n), kWallHalf + spill.out),
                   .yaw = YawOn(smear.on.side) + 20.0f * static_cast<float>(n)},
                  {Mesh({.mesh = "Cylinder",
                         .size = {spill.sx, 0.004f, spill.sz},
                         .color = {0.2f, 0.01f, 0.01f},
                         .emission = {0.025f, 0.002f, 0.002f}})});
}

// Hang adds no collider, so one is appended here; its size repeats the mesh size and must change
// with it.
void AddRadiator(Scene& scene, const Fixture& at) {
    Hang(scene, {.id = at.id,
                 .on = at.on,
                 .y = at.floorY + 0.45f,
                 .size = {1.1f, 0.6f, 0.1f},
                 .color = {0.5f, 0.5f, 0.48f},
                 .surface = kShutterSlats})["components"]
        .push_back(BoxCollider({1.1f, 0.6f, 0.1f}));
}

void AddNoticeBoard(Scene& scene, const Fixture& at) {
    Hang(scene, {.id = at.id,
                 .on = at.on,
                 .y = at.floorY + 1.5f,
                 .size = {1.3f, 0.85f, 0.03f},
                 .color = {0.62f, 0.6f, 0.56f},
                 .surface = kCork});
}

void AddCoatHooks(Scene& scene, const Fixture& at) {
    const float y = at.floorY + 1.6f;
    Hang(scene,
         {.id = at.id, .on = at.on, .y = y, .size = {1.8f, 0.06f, 0.05f}, .color = {0.3f, 0.22f, 0.14f}});
    const Rgb colors[] = {{0.1f, 0.12f, 0.18f}, {0.25f, 0.08f, 0.07f}, {0.16f, 0.15f, 0.12f}};
    for (int i = 0; i < at.coats; ++i) {
        // Odd-numbered indexes give shorter coats, 0.73 instead of 0.85. Subtracting half the
        // length below keeps all their tops level with the rail.
        const float length = 0.85f - 0.12f * static_cast<float>(i % 2);
        Hang(scene, {.id = at.id + "_coat_" + std::to_string(i + 1),
                     .on = {.side = at.on.side,
                            .wall = at.on.wall,
                            .along = at.on.along + (static_cast<float>(i) - 1.0f) * 0.55f},
                     .y = y - length / 2,
                     .size = {0.42f, length, 0.16f},
                     .color = colors[i % 3]});
    }
}

}  // namespace schoolgen
