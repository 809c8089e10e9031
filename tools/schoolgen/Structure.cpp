#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What the rooms are built of: floors, ceilings and walls with their gaps, and the stairs.
namespace schoolgen {

Palette PaletteOf(const Room& room) {
    if (room.id.starts_with("bath"))
        return {{0.55f, 0.62f, 0.6f}, {0.42f, 0.44f, 0.44f}, {0.6f, 0.6f, 0.58f}, kTiles, kTiles};
    if (room.id.starts_with("kitchen"))
        return {{0.6f, 0.58f, 0.5f}, {0.4f, 0.34f, 0.28f}, {0.6f, 0.6f, 0.58f}, kTiles, kLinoleum};
    if (room.id == "gym")
        return {{0.55f, 0.5f, 0.42f}, {0.55f, 0.38f, 0.22f}, {0.5f, 0.5f, 0.5f}, kPlaster, kGymBoards};
    if (room.id == "ritual_room")
        return {{0.48f, 0.24f, 0.19f}, {0.24f, 0.17f, 0.14f}, {0.34f, 0.3f, 0.28f}, kPlaster, kBoards};
    if (room.id.starts_with("nun"))
        return {{0.42f, 0.38f, 0.45f}, {0.34f, 0.26f, 0.2f}, {0.55f, 0.55f, 0.53f}, kPlaster, kBoards};
    if (room.type == "COMUN" || room.place.empty())
        return {{0.45f, 0.52f, 0.48f}, {0.4f, 0.38f, 0.34f}, {0.58f, 0.58f, 0.56f}, kPlaster, kLinoleum};
    return {{0.56f, 0.53f, 0.46f}, {0.42f, 0.32f, 0.24f}, {0.62f, 0.62f, 0.6f}, kPlaster, kBoards};
}

namespace {

// Stairs: one ramp on the east side of the stairwell, from the ground floor at its south end up to
// the upper floor at its north end.
constexpr Rect kRamp{20.4f, 12.4f, 22, 20.4f};

// A horizontal slab over `rect` from y0 to y1, with holes cut out as up to four pieces per hole.
void Slab(Scene& scene, const std::string& id, const std::string& name, Rect rect,
          const std::vector<Rect>& holes, float y0, float y1, const float* color, const Surface surface,
          bool walkable, int layer, float maxPiece = 0) {
    std::vector<Rect> pieces{rect};
    for (const Rect& h : holes) {
        std::vector<Rect> next;
        for (const Rect& p : pieces) {
            if (h.x1 <= p.x0 || h.x0 >= p.x1 || h.z1 <= p.z0 || h.z0 >= p.z1) {
                next.push_back(p);
                continue;
            }
            const float hx0 = std::max(h.x0, p.x0), hx1 = std::min(h.x1, p.x1);
            if (h.z0 > p.z0) next.push_back({p.x0, p.z0, p.x1, h.z0});
            if (h.z1 < p.z1) next.push_back({p.x0, h.z1, p.x1, p.z1});
            const float bz0 = std::max(h.z0, p.z0), bz1 = std::min(h.z1, p.z1);
            if (hx0 > p.x0) next.push_back({p.x0, bz0, hx0, bz1});
            if (hx1 < p.x1) next.push_back({hx1, bz0, p.x1, bz1});
        }
        pieces = std::move(next);
    }
    // A long piece is cut in parts no longer than maxPiece, so that each part is lit by the lamps
    // near it rather than by the brightest ones anywhere along it (the renderer picks a few lamps
    // per object). The first part keeps the piece's id.
    auto parts = [maxPiece](const Rect& p) {
        std::vector<Rect> out{p};
        if (maxPiece <= 0) return out;
        const bool alongX = p.x1 - p.x0 >= p.z1 - p.z0;
        const float len = alongX ? p.x1 - p.x0 : p.z1 - p.z0;
        const int count = static_cast<int>(std::ceil(len / maxPiece - 0.01f));
        if (count <= 1) return out;
        out.clear();
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(count);
            const float b = static_cast<float>(i + 1) / static_cast<float>(count);
            out.push_back(alongX ? Rect{p.x0 + (p.x1 - p.x0) * a, p.z0, p.x0 + (p.x1 - p.x0) * b, p.z1}
                                 : Rect{p.x0, p.z0 + (p.z1 - p.z0) * a, p.x1, p.z0 + (p.z1 - p.z0) * b});
        }
        return out;
    };
    int n = 0;
    for (const Rect& piece : pieces) {
        const std::string pieceId = pieces.size() == 1 ? id : id + "_" + std::to_string(n++);
        int k = 0;
        for (const Rect& p : parts(piece)) {
            const std::string partId = k == 0 ? pieceId : pieceId + "_part_" + std::to_string(k);
            ++k;
            ordered_json& o = scene.Solid({.id = partId,
                                           .name = name,
                                           .at = {(p.x0 + p.x1) / 2, (y0 + y1) / 2, (p.z0 + p.z1) / 2},
                                           .size = {p.x1 - p.x0, y1 - y0, p.z1 - p.z0},
                                           .color = {color[0], color[1], color[2]},
                                           .nav = walkable});
            ApplySurface(o, surface);
            if (walkable) o["tag"] = "Floor";
            if (layer != 0) o["layer"] = layer;
        }
    }
}

bool OnEdge(const Opening& o, int floor, bool alongX, float line, float a0, float a1) {
    if (o.floor != floor) return false;
    const float across = alongX ? o.z : o.x;
    const float along = alongX ? o.x : o.z;
    return std::fabs(across - line) < 0.01f && along > a0 && along < a1;
}

// Opening heights: bottom and top of the gap in a wall.
void GapOf(const Opening& o, float& bottom, float& top) {
    switch (o.kind) {
        case OpeningKind::Window:
            bottom = 1.0f;
            top = 2.2f;
            break;
        case OpeningKind::Crawl:
            bottom = 0;
            top = 0.8f;
            break;
        case OpeningKind::Hidden:
            bottom = 0;
            top = 2.0f;
            break;
        case OpeningKind::Arch:
            bottom = 0;
            top = 2.6f;
            break;
        default:
            bottom = 0;
            top = kDoorHeight;
            break;
    }
}

// One wall of a room: the half of the wall inside the room, with its gaps.
void Wall(Scene& scene, const Room& room, bool alongX, float line, float inward, float a0, float a1) {
    const Palette pal = PaletteOf(room);
    const float y0 = FloorY(room.floor);
    const float h = room.height;
    std::vector<const Opening*> gaps;
    for (const Opening& o : Openings()) {
        if (OnEdge(o, room.floor, alongX, line, a0, a1)) gaps.push_back(&o);
    }
    std::sort(gaps.begin(), gaps.end(), [&](const Opening* a, const Opening* b) {
        return (alongX ? a->x : a->z) < (alongX ? b->x : b->z);
    });
    const float across = line + inward * kWallHalf / 2;
    // nav: whether the piece shapes the navigation graph. The wall over a crawl gap does not, so that
    // the graph (made for a standing Nun) runs through the gap and she crawls where it leads her.
    auto piece = [&](float s0, float s1, float b, float t, bool nav = true) {
        if (s1 - s0 < 0.01f || t - b < 0.01f) return;
        const float mid = (s0 + s1) / 2, len = s1 - s0;
        const std::string id = scene.Unique("wall_" + room.id);
        ordered_json& wall = alongX ? scene.Solid({.id = id,
                                                   .name = "Wall",
                                                   .at = {mid, y0 + (b + t) / 2, across},
                                                   .size = {len, t - b, kWallHalf},
                                                   .color = {pal.wall[0], pal.wall[1], pal.wall[2]},
                                                   .nav = nav})
                                    : scene.Solid({.id = id,
                                                   .name = "Wall",
                                                   .at = {across, y0 + (b + t) / 2, mid},
                                                   .size = {kWallHalf, t - b, len},
                                                   .color = {pal.wall[0], pal.wall[1], pal.wall[2]},
                                                   .nav = nav});
        ApplySurface(wall, pal.wallSurface);
    };
    float cursor = a0;
    for (const Opening* g : gaps) {
        const float c = alongX ? g->x : g->z;
        const float s0 = c - g->width / 2, s1 = c + g->width / 2;
        float bottom = 0, top = 0;
        GapOf(*g, bottom, top);
        piece(cursor, s0, 0, h);
        piece(s0, s1, 0, bottom);
        piece(s0, s1, top, h, g->kind != OpeningKind::Crawl);
        cursor = s1;
    }
    piece(cursor, a1, 0, h);
}

}  // namespace

void BuildRoom(Scene& scene, const Room& room) {
    const Palette pal = PaletteOf(room);
    const Rect r = room.area;
    const float y = FloorY(room.floor);
    // the upper floors lie just over the lamps of the rooms below, so they are cut in parts
    Slab(scene, "floor_" + room.id, "Floor", r, room.floorHoles, y - (room.floor == 0 ? 0.2f : 0.1f), y,
         pal.floor, pal.floorSurface, true, 0, room.floor == 1 ? 5.0f : 0.0f);
    if (room.ceiling)
        Slab(scene, "ceiling_" + room.id, "Ceiling", r, room.ceilingHoles, y + room.height,
             y + room.height + 0.1f, pal.ceiling, kCeilingTiles, false, 10);
    Wall(scene, room, true, r.z0, +1, r.x0, r.x1);
    Wall(scene, room, true, r.z1, -1, r.x0, r.x1);
    Wall(scene, room, false, r.x0, +1, r.z0, r.z1);
    Wall(scene, room, false, r.x1, -1, r.z0, r.z1);
}

void BuildStairs(Scene& scene) {
    const float len = kRamp.z1 - kRamp.z0, rise = kFloor2;
    const float w = kRamp.x1 - kRamp.x0, cx = (kRamp.x0 + kRamp.x1) / 2, cz = (kRamp.z0 + kRamp.z1) / 2;
    ordered_json& nav = scene.Add({.id = "stairs_nav", .name = "Stairs", .at = {cx, 0, cz}});
    nav["tag"] = "Floor";
    nav["components"].push_back(Component("NavMeshSource", {{"shape", "Ramp"}, {"size", Vec(w, rise, len)}}));
    nav["transform"]["position"] = Vec(cx, rise / 2, kRamp.z0 + len / 2);  // the wedge's box centre
    // the walked surface: a tilted slab whose top runs from the ground floor up to the landing
    const float slope = std::atan2(rise, len);
    const float along = std::sqrt(len * len + rise * rise);
    const float t = 0.12f;
    ordered_json& ramp = scene.Add(
        {.id = "stairs_ramp", .name = "Stairs", .at = {cx, rise / 2 - t / 2 / std::cos(slope), cz}});
    ramp["tag"] = "Floor";
    ramp["transform"]["rotation"] = Vec(-slope * 180.0f / 3.14159265f, 0, 0);
    ramp["components"].push_back(Mesh({.size = {w, t, along}, .color = {0.3f, 0.26f, 0.22f}}));
    ramp["components"].push_back(BoxCollider({w, t, along}));
    // steps drawn on top, so the ramp reads as stairs
    const int steps = 18;
    for (int i = 0; i < steps; ++i) {
        const float z = kRamp.z0 + len * (static_cast<float>(i) + 0.5f) / steps;
        const float top = rise * (static_cast<float>(i) + 1.0f) / steps;
        ordered_json& s =
            scene.Add({.id = scene.Unique("stair_step"), .name = "Step", .at = {cx, top - 0.09f, z}});
        s["components"].push_back(Mesh({.size = {w, 0.18f, len / steps}, .color = {0.36f, 0.3f, 0.25f}}));
    }
    // a rail wall along the open side of the ramp on the upper floor
    scene.Solid({.id = "stairs_rail",
                 .name = "Railing",
                 .at = {kRamp.x0 - 0.04f, kFloor2 + 0.5f, (12.2f + kRamp.z1 - 0.4f) / 2},
                 .size = {0.08f, 1.0f, kRamp.z1 - 0.4f - 12.2f},
                 .color = {0.25f, 0.22f, 0.2f}});
}

}  // namespace schoolgen
