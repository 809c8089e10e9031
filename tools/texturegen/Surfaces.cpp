// The tiling surfaces. Every one wraps seamlessly at its edges and comes out the same on every run:
// the noise is a lattice that wraps at the image's edge, seeded by a fixed number per texture. The
// colours stay near white and low in contrast, because the renderer multiplies them by the mesh
// colour. Walls that carry a pattern from floor to ceiling are painted for a 3 m wall with v = 0 at
// the ceiling, as the renderer lays a face's texture from its top edge down.

#include "tools/texturegen/Textures.h"

namespace texturegen {
namespace {

// textures

using Shader = std::function<Rgb(float u, float v)>;

// Plaster: a cloudy off-white with a few soft damp stains.
Rgb Plaster(const float u, const float v) {
    const float cloud = Fractal(u, v, 4, 4, 5, 11);
    const float grain = Noise(u, v, 128, 128, 12);
    float tone = 0.9f + (cloud - 0.5f) * 0.12f + (grain - 0.5f) * 0.04f;
    const float stains[][3] = {{0.2f, 0.3f, 0.12f}, {0.7f, 0.75f, 0.09f}, {0.55f, 0.15f, 0.07f}};
    float stain = 0;
    for (const auto& s : stains) {
        const float d = WrappedDistance(u, v, s[0], s[1]) / s[2];
        const float ragged = Fractal(u, v, 8, 8, 4, 13);
        stain = std::max(stain, std::clamp(1.3f - d - ragged * 1.2f, 0.0f, 1.0f) * 0.7f);
    }
    tone -= stain * 0.06f;
    return Mix({tone, tone, tone * 0.97f}, {tone * 0.92f, tone * 0.86f, tone * 0.72f}, stain);
}

// Linoleum: a checker of worn light and dark squares, four by four.
Rgb Linoleum(const float u, const float v) {
    const int tx = static_cast<int>(u * 4), ty = static_cast<int>(v * 4);
    const bool dark = ((tx + ty) & 1) != 0;
    const float fx = u * 4 - static_cast<float>(tx), fy = v * 4 - static_cast<float>(ty);
    const float seam = (fx < 0.01f || fy < 0.01f) ? 0.9f : 1.0f;
    const float wear = Fractal(u, v, 4, 4, 4, 21);
    const float speck = Noise(u, v, 256, 256, 22);
    float tone = dark ? 0.7f : 0.92f;
    tone += (wear - 0.5f) * 0.1f + (speck - 0.5f) * 0.05f + (Cell(tx, ty, 4, 4, 23) - 0.5f) * 0.04f;
    return Scaled({tone, tone * 0.98f, tone * 0.94f}, seam);
}

// Floor boards: eight planks running along u, each its own tone, with grain and end joints.
Rgb Boards(const float u, const float v) {
    const int plank = static_cast<int>(v * 8);
    const float across = v * 8 - static_cast<float>(plank);
    const float joint = Cell(plank, 0, 8, 1, 31);
    const float along = u + joint;
    const float gap = (across < 0.04f) ? 0.55f : 1.0f;
    const float end = std::fabs(along - std::floor(along) - 0.5f) < 0.004f ? 0.6f : 1.0f;
    const float grain = Fractal(u, v, 4, 64, 3, 32 + static_cast<std::uint32_t>(plank));
    const float tone = 0.82f + (Cell(plank, 1, 8, 2, 33) - 0.5f) * 0.12f + (grain - 0.5f) * 0.16f;
    return Scaled({tone, tone * 0.96f, tone * 0.9f}, gap * end);
}

// Ceiling tiles: two by two panels in a thin grid, with a faint perforated speckle.
Rgb CeilingTiles(const float u, const float v) {
    const float fx = u * 2 - std::floor(u * 2), fy = v * 2 - std::floor(v * 2);
    const bool grid = fx < 0.02f || fy < 0.02f || fx > 0.98f || fy > 0.98f;
    const float holes = Noise(u, v, 256, 256, 41) > 0.85f ? 0.9f : 1.0f;
    const float damp = Fractal(u, v, 2, 2, 4, 42);
    const float tone = 0.93f + (damp - 0.5f) * 0.08f;
    if (grid) return {0.7f, 0.7f, 0.7f};
    return Scaled({tone, tone, tone * 0.97f}, holes);
}

// Wood for doors and desks: long grain along u with darker streaks.
Rgb Wood(const float u, const float v) {
    const float grain = Fractal(u, v, 2, 24, 4, 51);
    const float rings = 0.5f + 0.5f * std::sin((v * 24 + grain * 6) * 3.14159265f);
    const float tone = 0.8f + (grain - 0.5f) * 0.14f - rings * 0.06f;
    return {tone, tone * 0.95f, tone * 0.88f};
}

// Bathroom tiles: small squares, eight by eight, in grey grout.
Rgb BathTiles(const float u, const float v) {
    const int tx = static_cast<int>(u * 8), ty = static_cast<int>(v * 8);
    const float fx = u * 8 - static_cast<float>(tx), fy = v * 8 - static_cast<float>(ty);
    const bool grout = fx < 0.05f || fy < 0.05f;
    const float dirt = Fractal(u, v, 4, 4, 4, 61);
    if (grout) {
        const float g = 0.6f - dirt * 0.1f;
        return {g, g, g * 0.96f};
    }
    const float tone = 0.92f + (Cell(tx, ty, 8, 8, 62) - 0.5f) * 0.06f + (dirt - 0.5f) * 0.05f;
    return {tone, tone, tone};
}

// Painted metal: brushed along u, a few scratches and spots of rust.
Rgb Metal(const float u, const float v) {
    const float brush = Noise(u, v, 4, 256, 71);
    const float scratch = Noise(u, v, 2, 128, 72) > 0.93f ? 0.08f : 0.0f;
    const float rust = std::clamp((Fractal(u, v, 4, 4, 4, 73) - 0.7f) * 3, 0.0f, 1.0f);
    const float tone = 0.86f + (brush - 0.5f) * 0.06f + scratch;
    return Mix({tone, tone, tone}, {tone * 0.8f, tone * 0.6f, tone * 0.42f}, rust * 0.5f);
}

// A blackboard: a dark slate whose light comes from wiped chalk clouds and strokes.
Rgb Blackboard(const float u, const float v) {
    const float cloud = Fractal(u, v, 3, 3, 5, 81);
    const float wipe = Noise(u, v, 2, 32, 82);
    const float chalk = std::clamp((cloud - 0.45f) * 1.6f, 0.0f, 1.0f) * 0.5f + wipe * 0.15f;
    const float tone = 0.62f + chalk * 0.38f;
    return {tone, tone, tone};
}

// A roller shutter: pressed steel slats, each a rounded band with a dark seam below it.
Rgb Shutter(const float u, const float v) {
    const float slat = v * 16 - std::floor(v * 16);
    const float seam = slat > 0.9f ? 0.45f : 1.0f;
    const float bulge = 0.86f + 0.1f * std::sin(slat * 3.14159265f);
    const float dirt = Fractal(u, v, 4, 8, 4, 91);
    const float tone = (bulge + (dirt - 0.5f) * 0.1f) * seam;
    return {tone, tone, tone * 0.98f};
}

// A notice board: cork, with pinned sheets of paper gone grey, a few torn.
Rgb Cork(const float u, const float v) {
    const float grain = Noise(u, v, 96, 96, 101) * 0.5f + Fractal(u, v, 8, 8, 3, 102) * 0.5f;
    Rgb c{0.72f + (grain - 0.5f) * 0.3f, 0.55f + (grain - 0.5f) * 0.24f, 0.38f + (grain - 0.5f) * 0.2f};
    const float sheets[][4] = {{0.08f, 0.1f, 0.3f, 0.38f},
                               {0.45f, 0.06f, 0.68f, 0.34f},
                               {0.74f, 0.2f, 0.94f, 0.52f},
                               {0.14f, 0.55f, 0.4f, 0.9f},
                               {0.55f, 0.5f, 0.8f, 0.86f}};
    for (const auto& r : sheets) {
        if (u < r[0] || u > r[2] || v < r[1] || v > r[3]) continue;
        const float line = (v - r[1]) * 40 - std::floor((v - r[1]) * 40);
        const bool text = line < 0.3f && u > r[0] + 0.02f && u < r[2] - 0.03f && v > r[1] + 0.05f &&
                          Noise(u, v, 64, 8, 103) > 0.35f;
        const float paper = 0.9f - Fractal(u, v, 6, 6, 3, 104) * 0.15f;
        c = text ? Rgb{0.35f, 0.35f, 0.38f} : Rgb{paper, paper * 0.97f, paper * 0.88f};
        if (std::fabs(u - (r[0] + r[2]) / 2) < 0.012f && std::fabs(v - r[1] - 0.02f) < 0.012f)
            c = {0.8f, 0.15f, 0.1f};  // the pin
    }
    return c;
}

// Book spines on a shelf: upright bands of varied width and colour, a title band on each.
Rgb Books(const float u, const float v) {
    const int row = static_cast<int>(v * 4);
    const float fv = v * 4 - static_cast<float>(row);
    if (fv > 0.9f) return {0.35f, 0.25f, 0.16f};  // the shelf board
    float x = 0;
    int i = 0;
    while (x < u)
        x += 0.025f + 0.03f * Cell(i++, row, 64, 4, 111);
    const float h = Cell(i, row, 64, 4, 112);
    if (fv < 0.3f * Cell(i, row, 64, 4, 113)) return {0.08f, 0.07f, 0.06f};  // shorter books
    const Rgb palette[] = {{0.55f, 0.12f, 0.1f},
                           {0.15f, 0.25f, 0.45f},
                           {0.2f, 0.35f, 0.2f},
                           {0.55f, 0.45f, 0.3f},
                           {0.3f, 0.2f, 0.15f}};
    Rgb c = palette[static_cast<int>(h * 4.99f)];
    if (fv > 0.45f && fv < 0.52f) c = Scaled(c, 1.6f);
    if (x - u < 0.004f) c = Scaled(c, 0.5f);
    return Scaled(c, 1.3f);
}

// A cobweb in a corner: pale threads from the top left corner and sagging rings between them, over a
// ground that the mesh colour matches to the wall.
Rgb Cobweb(const float u, const float v) {
    const float r = std::sqrt(u * u + v * v);
    const float a = std::atan2(v, u) / 1.5707963f;  // 0 along the top edge, 1 down the side
    const float spokes = std::fabs(a * 9 - std::round(a * 9));
    const float sag = 0.04f * std::sin((a * 9 - std::floor(a * 9)) * 3.14159265f);
    const float rings = std::fabs((r - sag) * 9 - std::round((r - sag) * 9));
    const bool thread = (spokes < 0.05f / std::max(r, 0.05f) * 0.2f || rings < 0.05f) && r < 0.95f;
    const float fade = std::clamp(1.2f - r, 0.0f, 1.0f);
    const float tone = 0.6f + (thread ? 0.4f * fade : 0.0f);
    return {tone, tone, tone};
}

// Wall bars: round wooden rungs between two uprights, the wall dark between them.
Rgb WallBars(const float u, const float v) {
    const float rung = v * 12 - std::floor(v * 12);
    const bool upright = u < 0.08f || u > 0.92f;
    const float shade =
        upright ? 0.9f : (rung < 0.35f ? 0.55f + 0.4f * std::sin(rung / 0.35f * 3.14159265f) : 0.08f);
    const float grain = Fractal(u, v, 2, 24, 3, 121);
    const float tone = shade * (0.9f + (grain - 0.5f) * 0.15f);
    return {tone, tone * 0.9f, tone * 0.75f};
}

// walls with wear

constexpr float kWallHeight = 3.0f;  // metres a floor-to-ceiling texture covers
constexpr float kRail = 1.2f;        // the dado rail's height
constexpr float kSkirting = 0.12f;

// Gloss paint below the rail: streaks of the brush, chips down to the plaster, scuffs of shoes and
// bags, darker with age near the floor. `u` across 2 m, `height` in metres above the floor.
Rgb DadoPaint(const float u, const float height) {
    const float v = 1 - height / kWallHeight;
    const float brush = Noise(u, v, 64, 4, 201);
    float tone = 0.6f + (brush - 0.5f) * 0.04f + (Fractal(u, v, 4, 6, 4, 202) - 0.5f) * 0.06f;
    tone -= Smooth(0.5f, 0.0f, height) * 0.06f;
    // scuffs: short dark strokes along the wall, at shoe and bag height
    const float shoe = Smooth(0.66f, 0.8f, Fractal(u, v, 20, 60, 2, 203)) * Smooth(0.55f, 0.2f, height);
    const float bag = Smooth(0.68f, 0.8f, Fractal(u, v, 14, 48, 2, 204)) * Smooth(0.6f, 0.85f, height) *
                      Smooth(1.15f, 0.95f, height);
    tone -= (shoe + bag) * 0.12f;
    const Rgb paint{tone, tone, tone * 0.97f};
    // chips, most of them along the rail and near the floor: the plaster shows through, with a dark
    // rim where the paint broke
    const float exposed = Smooth(0.9f, 1.15f, height) + Smooth(0.35f, 0.15f, height);
    const float chip = Fractal(u, v, 24, 36, 3, 205) + exposed * 0.05f;
    if (chip > 0.8f) return {0.86f, 0.84f, 0.78f};
    if (chip > 0.785f) return Scaled(paint, 0.7f);
    return paint;
}

// A corridor wall: soot-greyed plaster above a wooden rail at 1.2 m, gloss paint below it and a
// dark skirting at the floor.
Rgb WallDado(const float u, const float v) {
    const float height = (1 - v) * kWallHeight;
    if (height < kSkirting) {
        const float top = Smooth(kSkirting - 0.015f, kSkirting, height);
        return Scaled({0.34f, 0.32f, 0.3f}, 1 + top * 0.5f - (Noise(u, v, 64, 4, 206) - 0.5f) * 0.1f);
    }
    if (height < kRail) return DadoPaint(u, height);
    if (height < kRail + 0.05f) {
        const float across = (height - kRail) / 0.05f;  // 0 under the rail, 1 on its top
        const float grain = Fractal(u, v, 2, 24, 3, 207);
        const float shade = across < 0.2f ? 0.5f : (across > 0.8f ? 0.95f : 0.75f);
        return Scaled({0.62f, 0.5f, 0.38f}, shade * (0.9f + (grain - 0.5f) * 0.2f));
    }
    Rgb c = Plaster(u, v * 1.5f - std::floor(v * 1.5f));
    const float soot = Smooth(2.3f, 3.0f, height) * (0.6f + 0.4f * Fractal(u, v, 8, 12, 3, 208));
    const float hands = Smooth(1.25f, 1.4f, height) * Smooth(1.8f, 1.5f, height) *
                        Smooth(0.55f, 0.8f, Fractal(u, v, 6, 9, 3, 209));
    c = Scaled(c, 1 - soot * 0.16f - hands * 0.07f);
    return Mix(c, {0.98f, 0.95f, 0.86f}, 0.35f);
}

// The painted band alone, for the wall under a window (1 m of it, floor at v = 1): the same paint as
// WallDado's at those heights, so that the two meet without a seam.
Rgb DadoBand(const float u, const float v) {
    return WallDado(u, 1 - (1 - v) / kWallHeight);
}

// Plaster gone bad with damp: tide marks and streaks running down from the ceiling, black mould
// in spots near the top and along the floor.
Rgb PlasterDamp(const float u, const float v) {
    Rgb c = Plaster(u, v * 1.5f - std::floor(v * 1.5f));
    const float runs[][3] = {
        {0.14f, 0.55f, 0.06f}, {0.47f, 0.35f, 0.05f}, {0.71f, 0.8f, 0.08f}, {0.9f, 0.25f, 0.04f}};
    float damp = 0, tide = 0;
    for (const auto& run : runs) {
        const float ragged = (Fractal(u, v, 12, 6, 4, 211) - 0.5f) * 0.06f;
        float dx = std::fabs(u - run[0] + ragged);
        dx = std::min(dx, 1 - dx);
        const float width = run[2] * (1.2f - v / run[1] * 0.6f);
        if (v > run[1]) continue;
        const float inside = 1 - dx / std::max(width, 0.005f);
        damp = std::max(damp, std::clamp(inside * 3, 0.0f, 1.0f) * Smooth(run[1], run[1] * 0.7f, v));
        if (inside > 0 && inside < 0.12f) tide = std::max(tide, 1 - inside / 0.12f);
    }
    damp = std::max(damp, Smooth(0.12f, 0.0f, v) * (0.5f + 0.5f * Fractal(u, v, 8, 12, 3, 212)));
    c = Mix(c, Scaled({0.78f, 0.7f, 0.52f}, 0.92f), damp * 0.6f);
    c = Scaled(c, 1 - tide * damp * 0.18f);
    const float mouldAt = std::max(Smooth(0.08f, 0.0f, v), Smooth(0.93f, 1.0f, v));
    const float mould = Smooth(0.6f, 0.75f, Fractal(u, v, 12, 18, 4, 213)) * mouldAt;
    return Mix(c, {0.2f, 0.22f, 0.17f}, mould * 0.6f);
}

// Tiles of 15 cm in dark grout, years without a scrub: grime thick near the floor, soot under the
// ceiling, rust run down from the pipes, cracked tiles and a few gone, black mould in the joints.
// 2.4 m across and a whole 3 m wall down.
Rgb DirtyTiles(const float u, const float v) {
    constexpr int kAcross = 16, kDown = 20;
    const int tx = static_cast<int>(u * kAcross), ty = static_cast<int>(v * kDown);
    const float fx = u * kAcross - static_cast<float>(tx), fy = v * kDown - static_cast<float>(ty);
    const float height = (1 - v) * kWallHeight;
    const float grime = Smooth(1.4f, 0.0f, height) * (0.55f + 0.45f * Fractal(u, v, 12, 15, 4, 221));
    const float film = Fractal(u, v, 8, 10, 4, 231);  // a greasy film over everything
    const float soot = Smooth(2.4f, 3.0f, height) * Fractal(u, v, 12, 6, 3, 222);
    const bool grout = fx < 0.06f || fy < 0.06f;
    Rgb c;
    if (grout) {
        const float g = 0.34f - grime * 0.14f;
        c = {g, g * 0.97f, g * 0.9f};
        const float mould = Smooth(0.55f, 0.65f, Fractal(u, v, 64, 80, 2, 223)) * Smooth(1.0f, 0.2f, height);
        c = Mix(c, {0.1f, 0.12f, 0.09f}, mould);
    } else if (Cell(tx, ty, kAcross, kDown, 224) > 0.98f) {  // a tile gone: the bare cement
        const float cement = 0.55f + (Noise(u, v, 192, 240, 225) - 0.5f) * 0.2f;
        c = {cement, cement * 0.97f, cement * 0.92f};
    } else {
        float tone = 0.86f + (Cell(tx, ty, kAcross, kDown, 226) - 0.5f) * 0.08f;
        tone += (Noise(u, v, 128, 160, 227) - 0.5f) * 0.04f;
        c = {tone, tone, tone * 0.98f};
        if (Cell(tx, ty, kAcross, kDown, 228) > 0.96f) {  // a crack from corner to corner
            const float line = std::fabs(fx - fy - (Noise(u, v, 80, 100, 229) - 0.5f) * 0.2f);
            if (line < 0.03f) c = Scaled(c, 0.45f);
        }
    }
    c = Mix(c, {0.42f, 0.34f, 0.22f}, grime * 0.65f + film * 0.2f);
    c = Scaled(c, 1 - soot * 0.25f);
    const float rust[][3] = {{0.29f, 0.22f, 0.008f}, {0.78f, 0.08f, 0.006f}};
    for (const auto& r : rust) {
        if (v < r[1]) continue;
        const float dx = std::fabs(u - r[0] + (Noise(u, v, 48, 20, 230) - 0.5f) * 0.01f);
        const float width = r[2] * (1 + (v - r[1]) * 1.5f);
        const float streak = Smooth(width, 0.0f, dx) * Smooth(1.0f, r[1], v) * Smooth(r[1], r[1] + 0.02f, v);
        c = Mix(c, {0.5f, 0.26f, 0.1f}, streak * 0.7f);
    }
    return c;
}

// The washroom floor: the same tiles, 15 cm, in black grout, with dark stains where water stood.
Rgb FloorTilesDirty(const float u, const float v) {
    constexpr int kTiles = 8;
    const int tx = static_cast<int>(u * kTiles), ty = static_cast<int>(v * kTiles);
    const float fx = u * kTiles - static_cast<float>(tx), fy = v * kTiles - static_cast<float>(ty);
    const float stain = Smooth(0.55f, 0.75f, Fractal(u, v, 3, 3, 4, 231));
    Rgb c;
    if (fx < 0.07f || fy < 0.07f) {
        c = {0.25f, 0.24f, 0.22f};
    } else {
        const float tone = 0.8f + (Cell(tx, ty, kTiles, kTiles, 232) - 0.5f) * 0.1f +
                           (Noise(u, v, 128, 128, 233) - 0.5f) * 0.05f;
        c = {tone, tone * 0.98f, tone * 0.95f};
    }
    const float dirt = Fractal(u, v, 6, 6, 4, 234);
    c = Mix(c, {0.45f, 0.38f, 0.28f}, dirt * 0.45f);
    return Mix(c, {0.22f, 0.2f, 0.16f}, stain * 0.6f);
}

// Painted brick: stretcher courses of 25 by 7.5 cm under coats of paint, the paint flaking off to
// the red brick here and there. 1.5 m square.
Rgb PaintedBrick(const float u, const float v) {
    constexpr int kCourses = 20, kBricks = 6;
    const int course = static_cast<int>(v * kCourses);
    const float fy = v * kCourses - static_cast<float>(course);
    const float shifted = u * kBricks + (course % 2 == 0 ? 0.0f : 0.5f);
    const int brick = static_cast<int>(std::floor(shifted));
    const float fx = shifted - static_cast<float>(brick);
    const bool mortar = fy < 0.13f || fx < 0.04f;
    const float lumpy = (Fractal(u, v, 24, 24, 3, 241) - 0.5f) * 0.08f;
    float tone = mortar ? 0.68f : 0.9f + (Cell(brick, course, kBricks * 2, kCourses, 242) - 0.5f) * 0.05f;
    tone += lumpy;
    if (!mortar && (fy < 0.2f || fx < 0.08f)) tone -= 0.05f;  // the paint pools at the brick's edge
    const Rgb paint{tone, tone * 0.98f, tone * 0.94f};
    const float flake = Fractal(u, v, 10, 10, 4, 243);
    if (flake > 0.74f && !mortar) return {0.66f, 0.5f, 0.42f};
    if (flake > 0.72f) return Scaled(paint, 0.85f);
    return paint;
}

// Faded wallpaper: broad stripes with a lozenge between curls, the seams every half metre lifting
// and the damp browning it from below. 1 m square.
Rgb Wallpaper(const float u, const float v) {
    const float across = u * 4 - std::floor(u * 4);  // four strips of 25 cm
    const float stripe = across < 0.5f ? 1.0f : 0.93f;
    const float mx = std::fabs(across - 0.75f) * 4, my = std::fabs(v * 6 - std::floor(v * 6) - 0.5f) * 2;
    const float lozenge = mx + my;
    const bool motif = across >= 0.5f && (std::fabs(lozenge - 0.7f) < 0.07f || lozenge < 0.18f ||
                                          std::fabs(std::hypot(mx - 0.5f, my - 0.55f) - 0.22f) < 0.05f);
    float tone = 0.88f * stripe - (motif ? 0.12f : 0.0f);
    tone += (Fractal(u, v, 4, 4, 4, 251) - 0.5f) * 0.1f;
    Rgb c{tone, tone * 0.94f, tone * 0.86f};
    const float seam = std::fabs(u * 2 - std::round(u * 2));  // the strips of paper meet every 50 cm
    if (seam < 0.006f) c = Scaled(c, 0.7f);
    if (seam < 0.02f && Noise(u, v, 4, 24, 252) > 0.6f) c = Scaled(c, 1.1f);  // lifted, catching light
    const float damp = Smooth(0.65f, 1.0f, v) * Fractal(u, v, 6, 3, 4, 253);
    return Mix(c, {0.55f, 0.43f, 0.3f}, damp * 0.7f);
}

// Terrazzo: chips of three stones in a grey cement, ground flat and dulled. 1.2 m square.
Rgb Terrazzo(const float u, const float v) {
    const float base = 0.72f + (Fractal(u, v, 4, 4, 4, 261) - 0.5f) * 0.06f;
    Rgb c{base, base * 0.98f, base * 0.95f};
    const struct {
        int cells;
        std::uint32_t seed;
        float threshold;
        Rgb stone;
    } chips[] = {{40, 262, 0.78f, {0.45f, 0.42f, 0.4f}},
                 {56, 263, 0.8f, {0.88f, 0.85f, 0.8f}},
                 {30, 264, 0.84f, {0.62f, 0.48f, 0.4f}}};
    for (const auto& chip : chips) {
        if (Noise(u, v, chip.cells, chip.cells, chip.seed) > chip.threshold) c = chip.stone;
    }
    const float wear = Fractal(u, v, 3, 3, 4, 265);
    return Mix(c, {0.6f, 0.58f, 0.54f}, wear * 0.25f);
}

// Quarry tiles of 30 cm, fired red-brown, worn pale where the cooks walked. 0.9 m square.
Rgb QuarryTiles(const float u, const float v) {
    constexpr int kTiles = 3;
    const int tx = static_cast<int>(u * kTiles), ty = static_cast<int>(v * kTiles);
    const float fx = u * kTiles - static_cast<float>(tx), fy = v * kTiles - static_cast<float>(ty);
    if (fx < 0.025f || fy < 0.025f) return {0.5f, 0.48f, 0.44f};
    const float tone = 0.85f + (Cell(tx, ty, kTiles, kTiles, 271) - 0.5f) * 0.14f;
    Rgb c{0.86f * tone, 0.55f * tone, 0.42f * tone};
    const float wear = Fractal(u, v, 4, 4, 4, 272);
    c = Mix(c, {0.8f, 0.66f, 0.56f}, Smooth(0.5f, 0.8f, wear) * 0.5f);
    const float grease = Smooth(0.6f, 0.8f, Fractal(u, v, 5, 5, 3, 273));
    return Mix(c, {0.3f, 0.22f, 0.16f}, grease * 0.4f);
}

// Sheet linoleum for the upper floor: a fine mottle with seams every metre, scuffed and worn pale
// along the way people went. 2 m square.
Rgb SheetLinoleum(const float u, const float v) {
    const float mottle = Noise(u, v, 160, 160, 281) * 0.5f + Noise(u, v, 60, 60, 282) * 0.5f;
    float tone = 0.78f + (mottle - 0.5f) * 0.16f;
    tone += Smooth(0.5f, 0.8f, Fractal(u, v, 3, 3, 4, 283)) * 0.1f;
    const float scuff = Smooth(0.72f, 0.8f, Noise(u, v, 40, 6, 284));
    tone -= scuff * 0.12f;
    if (std::fabs(u * 2 - std::round(u * 2)) < 0.003f) tone *= 0.7f;
    return {tone, tone * 0.97f, tone * 0.9f};
}

}  // namespace

Rgb PlainPlaster(const float u, const float v) {
    return Plaster(u, v);
}

std::vector<Texture> SurfaceTextures() {
    return {
        {"plaster.png", 256, 256, Plaster, {}},
        {"linoleum.png", 256, 256, Linoleum, {}},
        {"floorboards.png", 256, 256, Boards, {}},
        {"ceiling_tiles.png", 256, 256, CeilingTiles, {}},
        {"wood.png", 256, 256, Wood, {}},
        {"bath_tiles.png", 256, 256, BathTiles, {}},
        {"metal.png", 256, 256, Metal, {}},
        {"blackboard.png", 256, 256, Blackboard, {}},
        {"shutter.png", 256, 256, Shutter, {}},
        {"cork.png", 256, 256, Cork, {}},
        {"books.png", 256, 256, Books, {}},
        {"cobweb.png", 256, 256, Cobweb, {}},
        {"wallbars.png", 256, 256, WallBars, {}},
        // 128 pixels a metre: a 2 m by 3 m wall, the 1 m under a window, a 1.2 m by 3 m tiled wall
        {"wall_dado.png", 256, 384, WallDado, {}},
        {"wall_dado_band.png", 256, 128, DadoBand, {}},
        {"plaster_damp.png", 256, 384, PlasterDamp, {}},
        {"tiles_dirty.png", 320, 400, DirtyTiles, {}},
        {"floor_tiles_dirty.png", 256, 256, FloorTilesDirty, {}},
        {"brick_painted.png", 256, 256, PaintedBrick, {}},
        {"wallpaper.png", 256, 256, Wallpaper, {}},
        {"terrazzo.png", 256, 256, Terrazzo, {}},
        {"quarry_tiles.png", 256, 256, QuarryTiles, {}},
        {"sheet_linoleum.png", 256, 256, SheetLinoleum, {}},
    };
}

}  // namespace texturegen
