// texturegen: writes the school's surface textures into content/textures/.
//
//   texturegen --out DIR
//
// Every surface texture is 256x256, tiles seamlessly and comes out the same on every run: the noise
// is a lattice that wraps at the image's edge, seeded by a fixed number per texture. The colours
// stay near white and low in contrast, because the renderer multiplies them by the mesh colour.
// The pictures of the interface (the blood on the lens, the check boxes, the note of the main menu,
// the tip card) do not tile and have alpha; the marks are white, for the interface to tint.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace texturegen {
namespace {

constexpr int kSize = 256;

struct Rgb {
    float r, g, b;
};

Rgb Scaled(const Rgb c, const float k) {
    return {c.r * k, c.g * k, c.b * k};
}

Rgb Mix(const Rgb a, const Rgb b, const float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// noise

std::uint32_t Hash(const int x, const int y, const std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A number in [0, 1] for a cell of a lattice `px` by `py` cells that wraps around.
float Cell(const int x, const int y, const int px, const int py, const std::uint32_t seed) {
    const int wx = ((x % px) + px) % px, wy = ((y % py) + py) % py;
    return static_cast<float>(Hash(wx, wy, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise in [0, 1] over u, v in [0, 1), with px by py cells across the image.
float Noise(const float u, const float v, const int px, const int py, const std::uint32_t seed) {
    const float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Cell(x0, y0, px, py, seed), b = Cell(x0 + 1, y0, px, py, seed);
    const float c = Cell(x0, y0 + 1, px, py, seed), d = Cell(x0 + 1, y0 + 1, px, py, seed);
    const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of noise, each twice as fine and half as strong; about [0, 1] around 0.5.
float Fractal(const float u, const float v, const int px, const int py, const int octaves,
              const std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(u, v, px << i, py << i, seed + static_cast<std::uint32_t>(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// Distance from u, v to the centre cx, cy on the wrapping square, in image widths.
float WrappedDistance(const float u, const float v, const float cx, const float cy) {
    float dx = std::fabs(u - cx), dy = std::fabs(v - cy);
    dx = std::min(dx, 1 - dx);
    dy = std::min(dy, 1 - dy);
    return std::sqrt(dx * dx + dy * dy);
}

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

// Blood splashed on the camera's lens: a drop with a ragged rim, the droplets and streaks it threw
// out and a few runs down from it. Unlike the surfaces it does not tile and has alpha: the
// interface draws it over the view, near the screen's edges.
struct Rgba {
    float r, g, b, a;
};

// How far inside the splash a point is: above 0 inside, 1 at the heart of a drop.
float Splash(const float u, const float v) {
    constexpr float kCx = 0.5f, kCy = 0.42f;
    const float dx = u - kCx, dy = v - kCy;
    const float ragged = (Fractal(u, v, 6, 6, 4, 131) - 0.5f) * 0.9f;
    float inside = 1 - std::sqrt(dx * dx + dy * dy) / 0.19f + ragged;
    for (int i = 0; i < 48; ++i) {  // droplets, smaller the farther they flew
        const float angle = Cell(i, 0, 64, 4, 132) * 6.2831853f;
        const float reach = 0.2f + 0.27f * Cell(i, 1, 64, 4, 133);
        const float radius = (0.004f + 0.02f * Cell(i, 2, 64, 4, 134)) * (1.3f - reach);
        const float px = kCx + std::cos(angle) * reach, py = kCy + std::sin(angle) * reach;
        const float d = std::sqrt((u - px) * (u - px) + (v - py) * (v - py));
        inside = std::max(inside, 1 - d / radius);
    }
    for (int i = 0; i < 8; ++i) {  // streaks thrown outwards from the rim
        const float angle = Cell(i, 0, 16, 4, 135) * 6.2831853f;
        const float reach = 0.19f + 0.09f * Cell(i, 1, 16, 4, 136);
        const float length = 0.05f + 0.08f * Cell(i, 2, 16, 4, 137);
        const float ca = std::cos(angle), sa = std::sin(angle);
        const float along = (u - kCx) * ca + (v - kCy) * sa - reach;
        const float across = -(u - kCx) * sa + (v - kCy) * ca;
        const float width = 0.012f * (1 - std::clamp(along / length, -1.0f, 1.0f) * 0.5f);
        inside = std::max(
            inside, 1 - std::sqrt((along / length) * (along / length) + (across / width) * (across / width)));
    }
    const float runs[][3] = {
        {0.43f, 0.3f, 0.012f}, {0.52f, 0.42f, 0.016f}, {0.6f, 0.24f, 0.01f}, {0.36f, 0.16f, 0.009f}};
    for (const auto& run : runs) {  // runs down the glass, a bead at the end of each
        const float start = kCy + 0.1f, end = std::min(start + run[1], 0.97f);
        const float t = std::clamp((v - start) / (end - start), 0.0f, 1.0f);
        const float wobble = 0.003f * std::sin(v * 30 + run[0] * 17);
        const float width = run[2] * (1 - 0.4f * t) + (t > 0.93f ? run[2] * 0.6f : 0.0f);
        const float y = start + t * (end - start);
        const float d = std::sqrt((u - run[0] - wobble) * (u - run[0] - wobble) + (v - y) * (v - y));
        inside = std::max(inside, 1 - d / width);
    }
    return inside;
}

Rgba Blood(const float u, const float v) {
    const float inside = Splash(u, v);
    if (inside <= 0) return {0.2f, 0.0f, 0.0f, 0.0f};
    const float heart = std::clamp(inside / 0.35f, 0.0f, 1.0f);
    const float clot = Fractal(u, v, 16, 16, 3, 138);
    const Rgb rim{0.16f, 0.005f, 0.01f}, wet{0.42f, 0.02f, 0.025f};
    const Rgb c = Scaled(Mix(rim, wet, heart), 0.8f + clot * 0.4f);
    const float alpha = std::clamp(inside / 0.025f, 0.0f, 1.0f) * (0.82f + 0.14f * heart);
    return {c.r, c.g, c.b, alpha};
}

// the interface's marks, drawn with distances: a stroke `width` wide, half a pixel soft at a
// picture of `pixels` across

float Coverage(const float distance, const float width, const float pixels) {
    return std::clamp((width * 0.5f - std::fabs(distance)) * pixels + 0.5f, 0.0f, 1.0f);
}

float Inside(const float distance, const float pixels) {
    return std::clamp(-distance * pixels + 0.5f, 0.0f, 1.0f);
}

// signed distance to a box of half sizes hx, hy with corners rounded by r, centred on 0.5, 0.5
float RoundedBox(const float u, const float v, const float hx, const float hy, const float r) {
    const float qx = std::fabs(u - 0.5f) - hx + r, qy = std::fabs(v - 0.5f) - hy + r;
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float Segment(const float u, const float v, const float ax, const float ay, const float bx, const float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = u - ax - dx * t, ey = v - ay - dy * t;
    return std::sqrt(ex * ex + ey * ey);
}

constexpr float kMarkPixels = 128;

// An empty box, a little uneven, as if inked by hand.
Rgba CheckOff(const float u, const float v) {
    const float wobble = (Fractal(u, v, 4, 4, 2, 201) - 0.5f) * 0.02f;
    const float a = Coverage(RoundedBox(u, v, 0.36f, 0.36f, 0.1f) + wobble, 0.07f, kMarkPixels);
    return {1, 1, 1, a};
}

// The same box with a bold tick that overshoots its top right corner.
Rgba CheckOn(const float u, const float v) {
    const Rgba box = CheckOff(u, v);
    const float tick =
        std::min(Segment(u, v, 0.27f, 0.5f, 0.45f, 0.7f), Segment(u, v, 0.45f, 0.7f, 0.82f, 0.2f));
    const float a = std::max(box.a, Coverage(tick, 0.12f, kMarkPixels));
    return {1, 1, 1, a};
}

// A switch, twice as wide as high: a rounded track, faintly filled, and its knob at the left. The
// check box mirrors the picture to show it on.
Rgba Switch(const float u, const float v) {
    constexpr float kPixels = 128;  // across the height
    const float x = u * 2, y = v;   // square units, the height is 1
    const float track = Segment(x, y, 0.5f, 0.5f, 1.5f, 0.5f) - 0.34f;
    const float knob = std::hypot(x - 0.5f, y - 0.5f) - 0.26f;
    const float fill = Inside(track, kPixels) * 0.3f;
    const float line = Coverage(track, 0.05f, kPixels);
    const float a = std::max({fill, line, Inside(knob, kPixels)});
    return {1, 1, 1, a};
}

// The note of the main menu: a lost-property tag of old paper, ruled, with a red margin, damp
// stains, a darker edge and a torn corner at the bottom right.
Rgba NotePaper(const float u, const float v) {
    const float cloud = Fractal(u, v, 5, 4, 5, 211);
    const float grain = Noise(u, v, 160, 120, 212);
    const Rgb paper{0.93f, 0.89f, 0.79f}, aged{0.74f, 0.64f, 0.47f};
    const float edge = std::min({u, v, 1 - u, 1 - v});
    const float darkEdge = std::clamp(1 - edge / 0.08f, 0.0f, 1.0f);
    const float ring = std::fabs(WrappedDistance(u, v, 0.8f, 0.22f) - 0.09f);
    const float stain = std::clamp(1 - ring / 0.012f, 0.0f, 1.0f) * 0.5f +
                        std::clamp(1 - WrappedDistance(u, v, 0.2f, 0.8f) / 0.16f, 0.0f, 1.0f) * 0.35f;
    Rgb c = Mix(paper, aged, std::clamp((cloud - 0.45f) * 1.4f + darkEdge * 0.7f + stain, 0.0f, 1.0f));
    c = Scaled(c, 0.96f + grain * 0.06f);
    const float lineV = std::fmod(v * 9.0f, 1.0f);
    if (v > 0.2f && lineV < 0.035f) c = Mix(c, Rgb{0.45f, 0.55f, 0.68f}, 0.35f);
    if (std::fabs(u - 0.1f) < 0.004f) c = Mix(c, Rgb{0.72f, 0.2f, 0.18f}, 0.6f);
    const float torn = (u + v - 1.78f) * 12 + (Fractal(u, v, 24, 24, 2, 213) - 0.5f) * 2.0f;
    const float rough = (Fractal(u, v, 40, 40, 2, 214) - 0.5f) * 0.012f;
    const float a = (edge + rough > 0.004f && torn < 0) ? 1.0f : 0.0f;
    return {c.r, c.g, c.b, a};
}

// The tip card: a slate board with a chalk frame and the smudges of a wiped lesson.
Rgba TipCard(const float u, const float v) {
    const float smudge = Fractal(u, v, 6, 4, 5, 221);
    const float grain = Noise(u, v, 256, 144, 222);
    Rgb c = Scaled(Rgb{0.09f, 0.12f, 0.11f}, 0.85f + smudge * 0.35f + grain * 0.08f);
    const float wobble = (Fractal(u, v, 8, 8, 2, 223) - 0.5f) * 0.008f;
    const float frame = Coverage(RoundedBox(u, v, 0.455f, 0.43f, 0.02f) + wobble, 0.008f, 512);
    const float chalk = frame * (0.6f + 0.4f * Noise(u, v, 200, 120, 224));
    c = Mix(c, Rgb{0.86f, 0.85f, 0.8f}, chalk);
    return {c.r, c.g, c.b, 1};
}

bool WriteWithAlpha(const std::filesystem::path& path, const int width, const int height,
                    Rgba (*shader)(float u, float v)) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                        v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const Rgba c = shader(u, v);
            unsigned char* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
            const float channels[] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<unsigned char>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255));
        }
    }
    if (stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        std::cerr << "texturegen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

bool Write(const std::filesystem::path& path, const Shader& shader) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kSize * kSize * 3));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kSize,
                        v = (static_cast<float>(y) + 0.5f) / kSize;
            const Rgb c = shader(u, v);
            unsigned char* p = &pixels[static_cast<std::size_t>((y * kSize + x) * 3)];
            p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
            p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
            p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        }
    }
    if (stbi_write_png(path.string().c_str(), kSize, kSize, 3, pixels.data(), kSize * 3) == 0) {
        std::cerr << "texturegen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace
}  // namespace texturegen

int main(int argc, char** argv) {
    using namespace texturegen;
    if (argc != 3 || std::string(argv[1]) != "--out") {
        std::cerr << "usage: texturegen --out DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    const std::pair<const char*, Shader> textures[] = {
        {"plaster.png", Plaster},    {"linoleum.png", Linoleum},
        {"floorboards.png", Boards}, {"ceiling_tiles.png", CeilingTiles},
        {"wood.png", Wood},          {"bath_tiles.png", BathTiles},
        {"metal.png", Metal},        {"blackboard.png", Blackboard},
        {"shutter.png", Shutter},    {"cork.png", Cork},
        {"books.png", Books},        {"cobweb.png", Cobweb},
        {"wallbars.png", WallBars},
    };
    bool ok = true;
    for (const auto& [name, shader] : textures)
        ok = Write(out / name, shader) && ok;
    const struct {
        const char* name;
        int width, height;
        Rgba (*shader)(float u, float v);
    } pictures[] = {
        {"blood_splatter.png", 512, 512, Blood}, {"ui_check_off.png", 128, 128, CheckOff},
        {"ui_check_on.png", 128, 128, CheckOn},  {"ui_switch.png", 256, 128, Switch},
        {"note_paper.png", 512, 384, NotePaper}, {"tip_card.png", 512, 288, TipCard},
    };
    for (const auto& picture : pictures)
        ok = WriteWithAlpha(out / picture.name, picture.width, picture.height, picture.shader) && ok;
    return ok ? 0 : 1;
}
