// The pictures that do not tile.

#include "tools/texturegen/Textures.h"

namespace texturegen {

namespace {

// Blood splashed on the camera's lens: a drop with a ragged rim, the droplets and streaks it threw
// out and a few runs down from it. Unlike the surfaces it does not tile and has alpha: the
// interface draws it over the view, near the screen's edges.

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

// Blood smeared on a wall at head height and run down it in drips that thin and end in beads, over
// the wall's own plaster, so that the quad it is painted on disappears into the wall whose colour
// it takes. 0.8 m wide, 1.6 m down.
float Smear(const float u, const float v) {
    const float ragged = (Fractal(u, v, 8, 16, 4, 141) - 0.5f) * 0.7f;
    // the smear: a bloody hand pressed to the wall and dragged down and to the left in four fingers
    const float dx = (u - 0.52f) / 0.26f, dy = (v - 0.19f) / 0.1f;
    float inside = 1 - std::sqrt(dx * dx + dy * dy) + ragged;
    for (int finger = 0; finger < 4; ++finger) {
        const float x0 = 0.4f + 0.07f * static_cast<float>(finger), y0 = 0.2f;
        const float x1 = x0 - 0.12f, y1 = 0.36f + 0.04f * static_cast<float>(finger % 2);
        const float t = std::clamp((v - y0) / (y1 - y0), 0.0f, 1.0f);
        const float along = std::fabs(u - (x0 + (x1 - x0) * t)) / (0.024f * (1.2f - t * 0.6f));
        if (v > y0 && v < y1 + 0.02f) inside = std::max(inside, 1 - along + ragged * 0.5f - t * 0.3f);
    }
    // the runs: each leaves the smear's lower edge and thins until it ends in a bead
    const float runs[][3] = {{0.3f, 0.46f, 0.011f},  {0.37f, 0.78f, 0.015f}, {0.45f, 0.55f, 0.01f},
                             {0.52f, 0.95f, 0.019f}, {0.57f, 0.62f, 0.011f}, {0.64f, 0.84f, 0.014f},
                             {0.7f, 0.42f, 0.008f},  {0.75f, 0.58f, 0.01f}};
    for (const auto& run : runs) {
        const float start = 0.24f, end = run[1];
        if (v < start || v > end + 0.03f) continue;
        const float t = std::clamp((v - start) / (end - start), 0.0f, 1.0f);
        const float wobble = 0.004f * std::sin(v * 40 + run[0] * 23);
        const float width = run[2] * (1 - 0.55f * t);
        const float bead = run[2] * 0.9f - std::hypot(u - run[0] - wobble, (v - end) * 0.6f);
        const float along = 1 - std::fabs(u - run[0] - wobble) / width;
        inside = std::max(inside, std::max(v <= end ? along : -1.0f, bead / (run[2] * 0.9f)));
    }
    for (int i = 0; i < 30; ++i) {  // spatter around the hand
        const float angle = Cell(i, 0, 32, 4, 143) * 6.2831853f;
        const float reach = 0.14f + 0.2f * Cell(i, 1, 32, 4, 144);
        const float radius = 0.003f + 0.008f * Cell(i, 2, 32, 4, 145);
        const float px = 0.52f + std::cos(angle) * reach, py = 0.19f + std::sin(angle) * reach * 0.5f;
        inside = std::max(inside, 1 - std::hypot(u - px, (v - py) * 0.5f) / radius);
    }
    return inside;
}

Rgb BloodRun(const float u, const float v) {
    const Rgb wall = PlainPlaster(u * 0.4f, v * 0.8f);
    const float inside = Smear(u, v);
    if (inside <= 0) return wall;
    const float thick = std::clamp(inside / 0.5f, 0.0f, 1.0f);
    const float clot = Fractal(u, v, 12, 24, 3, 142);
    // the wall's colour multiplies this: a strong red that comes out a dark, dried blood, black
    // where it dried at the edges and thin where the hand dragged
    const Rgb edge{0.3f, 0.03f, 0.03f}, wet{0.9f, 0.07f, 0.06f};
    const Rgb blood = Scaled(Mix(edge, wet, thick), 0.7f + clot * 0.45f);
    const float cover = std::clamp(inside / 0.05f, 0.0f, 1.0f) * (0.75f + 0.25f * thick);
    return Mix(wall, blood, cover);
}

}  // namespace

std::vector<Texture> PictureTextures() {
    return {
        {"blood_splatter.png", 512, 512, {}, Blood},
        {"blood_run.png", 256, 512, BloodRun, {}},
    };
}

}  // namespace texturegen
