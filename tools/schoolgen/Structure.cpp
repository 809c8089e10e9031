#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What the rooms are built of: floors, ceilings and walls with their gaps, and the stairs.
namespace schoolgen {

// Each wing and floor has its own paint and floor, so that a corridor tells where it is: the
// ground floor's west wing green over linoleum, its east wing ochre, the halls beyond the shutter
// oxblood over terrazzo; the upper floor slate blue over sheet linoleum, the nuns' wing papered.
// The rooms: the washroom and toilets in grimy tiles (each toilet its own colour), the kitchens in
// tiles over quarry tiles, the generator room and gym in painted brick, the head's and the nuns'
// rooms papered, the hole room and the chapel gone to damp.
Palette PaletteOf(const Room& room) {
    // the corridors of each wing: paint over a dado, and the floor
    const auto corridor = [](const Rgb wall, const Rgb floor, const Surface floorSurface) {
        return Palette{.wall = wall,
                       .floor = floor,
                       .ceiling = {0.57f, 0.57f, 0.55f},
                       .wallSurface = kDado,
                       .floorSurface = floorSurface,
                       .underWindow = kDadoBand};
    };
    const Palette westWing = corridor({0.5f, 0.58f, 0.5f}, {0.4f, 0.38f, 0.34f}, kLinoleum);
    const Palette eastWing = corridor({0.64f, 0.55f, 0.38f}, {0.44f, 0.37f, 0.3f}, kLinoleum);
    const Palette beyondShutter = corridor({0.6f, 0.38f, 0.34f}, {0.6f, 0.58f, 0.54f}, kTerrazzo);
    const Palette upperFloor = corridor({0.44f, 0.5f, 0.62f}, {0.46f, 0.43f, 0.4f}, kSheetLinoleum);
    // rooms in grimy tiles: the kitchens over quarry tiles, the washroom and toilets over their own
    const auto tiled = [](const Rgb wall, const Rgb floor, const Surface floorSurface) {
        return Palette{.wall = wall,
                       .floor = floor,
                       .ceiling = {wall.r * 0.85f, wall.g * 0.85f, wall.b * 0.85f},
                       .wallSurface = kDirtyTiles,
                       .floorSurface = floorSurface,
                       .underWindow = kTiles};
    };
    const Palette kitchen = tiled({0.7f, 0.66f, 0.55f}, {0.72f, 0.72f, 0.72f}, kQuarryTiles);
    // plain walls over boards, papered or gone to damp
    const auto plain = [](const Rgb wall, const Rgb floor, const Surface wallSurface) {
        return Palette{.wall = wall,
                       .floor = floor,
                       .ceiling = {0.56f, 0.56f, 0.54f},
                       .wallSurface = wallSurface,
                       .underWindow = wallSurface};
    };
    const Palette classroom = plain({0.52f, 0.58f, 0.56f}, {0.42f, 0.32f, 0.24f}, kPlaster);
    const Palette brick = {.wall = {0.45f, 0.48f, 0.5f},
                           .floor = {0.36f, 0.35f, 0.33f},
                           .ceiling = {0.45f, 0.45f, 0.45f},
                           .wallSurface = kPaintedBrick,
                           .floorSurface = kConcrete,
                           .underWindow = kPaintedBrick};
    static const std::map<std::string, Palette> palettes = {
        {"start_room_pasillo", westWing},
        {"floor1_pass1", westWing},
        {"floor1_pass2", eastWing},
        {"floor1_pass3", eastWing},
        {"stairs_zone_floor1", eastWing},
        {"floor1_pass4", beyondShutter},
        {"main_entrance_room", beyondShutter},
        {"stairs_zone_floor2", upperFloor},
        {"skeleton_zone", upperFloor},
        {"nuns_rooms_pasillo", plain({0.5f, 0.42f, 0.5f}, {0.3f, 0.22f, 0.17f}, kWallpaper)},
        {"start_room", plain({0.62f, 0.57f, 0.44f}, {0.42f, 0.32f, 0.24f}, kPlaster)},
        {"kitchen_big", kitchen},
        {"kitchen_small", kitchen},
        {"baths", tiled({0.55f, 0.54f, 0.48f}, {0.5f, 0.5f, 0.47f}, kDirtyFloorTiles)},
        {"bath1", tiled({0.6f, 0.64f, 0.66f}, {0.5f, 0.5f, 0.48f}, kDirtyFloorTiles)},
        {"bath2", tiled({0.45f, 0.55f, 0.42f}, {0.42f, 0.45f, 0.4f}, kDirtyFloorTiles)},
        {"bath3", tiled({0.66f, 0.5f, 0.48f}, {0.5f, 0.44f, 0.42f}, kDirtyFloorTiles)},
        {"switch_zone", brick},
        {"gym", Palette{.wall = {0.62f, 0.58f, 0.5f},
                        .floor = {0.55f, 0.38f, 0.22f},
                        .ceiling = {0.5f, 0.5f, 0.5f},
                        .wallSurface = kPaintedBrick,
                        .floorSurface = kGymBoards,
                        .underWindow = kPaintedBrick}},
        {"classroom1", classroom},
        {"classroom2", classroom},
        {"classroom3", tiled({0.66f, 0.68f, 0.68f}, {0.46f, 0.44f, 0.42f}, kSheetLinoleum)},
        {"heads_room", plain({0.38f, 0.48f, 0.4f}, {0.36f, 0.26f, 0.19f}, kWallpaper)},
        {"hole_room", plain({0.5f, 0.48f, 0.44f}, {0.38f, 0.3f, 0.23f}, kDampPlaster)},
        {"nun_room1", plain({0.5f, 0.42f, 0.5f}, {0.34f, 0.26f, 0.2f}, kWallpaper)},
        {"ritual_room", plain({0.48f, 0.24f, 0.19f}, {0.24f, 0.17f, 0.14f}, kDampPlaster)},
    };
    if (const auto found = palettes.find(room.id); found != palettes.end()) return found->second;
    return plain({0.56f, 0.53f, 0.46f}, {0.42f, 0.32f, 0.24f}, kPlaster);
}

namespace {

// Stairs: one ramp on the east side of the stairwell, from the ground floor at its south end up to
// the upper floor at its north end.
constexpr Rect kRamp{20.4f, 12.4f, 22, 20.4f};

// A horizontal slab, with holes cut out as up to four pieces per hole.
struct Slab {
    std::string id;
    std::string name;
    Rect area;
    std::vector<Rect> holes;
    float bottom, top;
    Rgb color;
    Surface surface;
    bool walkable = false;  // a floor: tagged so, and part of the navigation graph
    int layer = kDefaultLayer;
    float maxPiece = 0;  // 0: pieces of any length
};

void AddSlab(Scene& scene, const Slab& slab) {
    const float maxPiece = slab.maxPiece;
    const float y0 = slab.bottom, y1 = slab.top;
    std::vector<Rect> pieces{slab.area};
    for (const Rect& h : slab.holes) {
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
        const std::string pieceId = pieces.size() == 1 ? slab.id : slab.id + "_" + std::to_string(n++);
        int k = 0;
        for (const Rect& p : parts(piece)) {
            const std::string partId = k == 0 ? pieceId : pieceId + "_part_" + std::to_string(k);
            ++k;
            ordered_json& o = scene.Solid({.id = partId,
                                           .name = slab.name,
                                           .at = {(p.x0 + p.x1) / 2, (y0 + y1) / 2, (p.z0 + p.z1) / 2},
                                           .size = {p.x1 - p.x0, y1 - y0, p.z1 - p.z0},
                                           .color = slab.color,
                                           .nav = slab.walkable});
            ApplySurface(o, slab.surface);
            if (slab.walkable) o["tag"] = "Floor";
            if (slab.layer != kDefaultLayer) o["layer"] = slab.layer;
        }
    }
}

// One wall of a room: the line it stands on, across X or Z, the way into the room, and its ends.
struct WallLine {
    bool alongX;  // it runs along X, at z = `line`; else along Z, at x = `line`
    float line;
    float inward;  // +1 or -1: the room lies that way from the line
    float from, to;
};

// Whether an opening is in the wall, between its ends.
bool InWall(const Opening& o, const int floor, const WallLine& wall) {
    if (o.floor != floor) return false;
    const float across = wall.alongX ? o.z : o.x;
    const float along = wall.alongX ? o.x : o.z;
    return std::fabs(across - wall.line) < 0.01f && along > wall.from && along < wall.to;
}

// The gap of an opening in its wall, from the floor up.
struct Gap {
    float bottom, top;
};
Gap GapOf(const Opening& o) {
    switch (o.kind) {
        case OpeningKind::Window:
            return {.bottom = 1.0f, .top = 2.2f};
        case OpeningKind::Crawl:
            return {.bottom = 0, .top = 0.8f};
        case OpeningKind::Hidden:
            return {.bottom = 0, .top = 2.0f};
        case OpeningKind::Arch:
            return {.bottom = 0, .top = 2.6f};
        default:
            return {.bottom = 0, .top = kDoorHeight};
    }
}

// A stretch of wall between two points along it and two heights over the floor. `nav`: whether
// it shapes the navigation graph. The wall over a crawl gap does not, so that the graph (made for
// a standing Nun) runs through the gap and she crawls where it leads her.
struct WallPiece {
    float from, to;
    float bottom, top;
    bool nav = true;
};

// The half of the wall inside the room, with its gaps.
void AddWall(Scene& scene, const Room& room, const WallLine& line) {
    const Palette pal = PaletteOf(room);
    const float y0 = FloorY(room.floor);
    const float h = room.height;
    std::vector<const Opening*> gaps;
    for (const Opening& o : Openings()) {
        if (InWall(o, room.floor, line)) gaps.push_back(&o);
    }
    std::sort(gaps.begin(), gaps.end(), [&](const Opening* a, const Opening* b) {
        return (line.alongX ? a->x : a->z) < (line.alongX ? b->x : b->z);
    });
    const float across = line.line + line.inward * kWallHalf / 2;
    auto piece = [&](const WallPiece& p) {
        if (p.to - p.from < 0.01f || p.top - p.bottom < 0.01f) return;
        const float mid = (p.from + p.to) / 2, len = p.to - p.from;
        const float y = y0 + (p.bottom + p.top) / 2, height = p.top - p.bottom;
        ordered_json& wall =
            scene.Solid({.id = scene.Unique("wall_" + room.id),
                         .name = "Wall",
                         .at = line.alongX ? Vec3{mid, y, across} : Vec3{across, y, mid},
                         .size = line.alongX ? Vec3{len, height, kWallHalf} : Vec3{kWallHalf, height, len},
                         .color = pal.wall,
                         .nav = p.nav});
        // a picture that runs from the ceiling down is as tall as the room; under a window the
        // wall does not reach the ceiling and takes the surface made for it
        Surface surface = p.top < h && pal.wallSurface.tall > 0 ? pal.underWindow : pal.wallSurface;
        if (p.top >= h && surface.tall > 0) surface.tall = h;
        ApplySurface(wall, surface);
    };
    float cursor = line.from;
    for (const Opening* g : gaps) {
        const float c = line.alongX ? g->x : g->z;
        const float s0 = c - g->width / 2, s1 = c + g->width / 2;
        const Gap gap = GapOf(*g);
        piece({.from = cursor, .to = s0, .bottom = 0, .top = h});
        piece({.from = s0, .to = s1, .bottom = 0, .top = gap.bottom});
        piece({.from = s0, .to = s1, .bottom = gap.top, .top = h, .nav = g->kind != OpeningKind::Crawl});
        cursor = s1;
    }
    piece({.from = cursor, .to = line.to, .bottom = 0, .top = h});
}

}  // namespace

void BuildRoom(Scene& scene, const Room& room) {
    const Palette pal = PaletteOf(room);
    const Rect r = room.area;
    const float y = FloorY(room.floor);
    // the upper floors lie just over the lamps of the rooms below, so they are cut in parts
    AddSlab(scene, {.id = "floor_" + room.id,
                    .name = "Floor",
                    .area = r,
                    .holes = room.floorHoles,
                    .bottom = y - (room.floor == 0 ? 0.2f : 0.1f),
                    .top = y,
                    .color = pal.floor,
                    .surface = pal.floorSurface,
                    .walkable = true,
                    .maxPiece = room.floor == 1 ? 5.0f : 0.0f});
    if (room.ceiling)
        AddSlab(scene, {.id = "ceiling_" + room.id,
                        .name = "Ceiling",
                        .area = r,
                        .holes = room.ceilingHoles,
                        .bottom = y + room.height,
                        .top = y + room.height + 0.1f,
                        .color = pal.ceiling,
                        .surface = kCeilingTiles,
                        .layer = kCeilingLayer});
    AddWall(scene, room, {.alongX = true, .line = r.z0, .inward = +1, .from = r.x0, .to = r.x1});
    AddWall(scene, room, {.alongX = true, .line = r.z1, .inward = -1, .from = r.x0, .to = r.x1});
    AddWall(scene, room, {.alongX = false, .line = r.x0, .inward = +1, .from = r.z0, .to = r.z1});
    AddWall(scene, room, {.alongX = false, .line = r.x1, .inward = -1, .from = r.z0, .to = r.z1});
}

void BuildStairs(Scene& scene) {
    const float len = kRamp.z1 - kRamp.z0, rise = kFloor2;
    const float w = kRamp.x1 - kRamp.x0, cx = (kRamp.x0 + kRamp.x1) / 2, cz = (kRamp.z0 + kRamp.z1) / 2;
    // the navigation graph's wedge, placed by its box's centre
    ordered_json& nav =
        scene.Add({.id = "stairs_nav", .name = "Stairs", .at = {cx, rise / 2, kRamp.z0 + len / 2}},
                  {Component("NavMeshSource", {{"shape", "Ramp"}, {"size", Vec(w, rise, len)}})});
    nav["tag"] = "Floor";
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
        scene.Add({.id = scene.Unique("stair_step"), .name = "Step", .at = {cx, top - 0.09f, z}},
                  {Mesh({.size = {w, 0.18f, len / steps}, .color = {0.36f, 0.3f, 0.25f}})});
    }
    // a rail wall along the open side of the ramp on the upper floor
    scene.Solid({.id = "stairs_rail",
                 .name = "Railing",
                 .at = {kRamp.x0 - 0.04f, kFloor2 + 0.5f, (12.2f + kRamp.z1 - 0.4f) / 2},
                 .size = {0.08f, 1.0f, kRamp.z1 - 0.4f - 12.2f},
                 .color = {0.25f, 0.22f, 0.2f}});
}

}  // namespace schoolgen
