// The pictures of the interface: the check boxes and the switch, the note of the main menu and the
// tip card. They do not tile and have alpha; the marks are white, for the interface to tint.

#include "tools/texturegen/Textures.h"

namespace texturegen {
namespace {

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

}  // namespace

std::vector<Texture> InterfaceTextures() {
    return {
        {"ui_check_off.png", 128, 128, {}, CheckOff}, {"ui_check_on.png", 128, 128, {}, CheckOn},
        {"ui_switch.png", 256, 128, {}, Switch},      {"note_paper.png", 512, 384, {}, NotePaper},
        {"tip_card.png", 512, 288, {}, TipCard},
    };
}

}  // namespace texturegen
