// The fronts of the furniture: a texture laid once over a box's face shows its doors, drawers,
// handles and dials, where geometry would cost a draw each. Like the surfaces they stay near white
// and take their colour from the mesh; what is metal or glass on them is painted in its own grey.

#include "tools/texturegen/Textures.h"

namespace texturegen {
namespace {

// How far a point lies inside a rectangle, in the picture's own units: below 0 outside.
float Inside(const float u, const float v, const float x0, const float y0, const float x1, const float y1) {
    return std::min({u - x0, x1 - u, v - y0, y1 - v});
}

// A raised panel: its frame lit from the top left, the bevel into it in shadow below and right.
Rgb Panel(const float u, const float v, const float x0, const float y0, const float x1, const float y1,
          const Rgb face) {
    const float in = Inside(u, v, x0, y0, x1, y1);
    if (in < 0) return face;
    if (in < 0.012f) {
        const bool lit = (u - x0 < v - y0 ? u - x0 : v - y0) < std::min(x1 - u, y1 - v);
        return Scaled(face, lit ? 1.12f : 0.72f);
    }
    return Scaled(face, 0.94f);
}

Rgb Knob(const float u, const float v, const float cx, const float cy, const float r, const Rgb under,
         const float aspect) {
    const float d = std::hypot((u - cx) * aspect, v - cy);
    if (d > r) return under;
    const float lit = std::clamp(1.0f - ((u - cx) * aspect + (v - cy)) / r, 0.3f, 1.6f);
    return Scaled({0.62f, 0.6f, 0.56f}, lit);
}

Rgb Grain(const float u, const float v, const std::uint32_t seed) {
    const float grain = Fractal(u, v, 2, 16, 4, seed);
    const float tone = 0.86f + (grain - 0.5f) * 0.12f;
    return {tone, tone * 0.96f, tone * 0.9f};
}

// A kitchen cupboard door, 0.6 m across and 0.9 m high: a framed panel, a knob by the edge it opens
// at, the kick board under it and the gap to the next door.
Rgb CupboardDoor(const float u, const float v) {
    const Rgb wood = Grain(u, v, 301);
    if (v > 0.9f) return Scaled(wood, 0.45f);  // the kick board, set back in shadow
    if (u < 0.01f || u > 0.99f) return Scaled(wood, 0.35f);
    Rgb c = Panel(u, v, 0.12f, 0.1f, 0.88f, 0.84f, wood);
    c = Knob(u, v, 0.9f, 0.18f, 0.03f, c, 0.67f);
    const float wear = Smooth(0.15f, 0.0f, std::hypot((u - 0.9f) * 0.67f, v - 0.2f)) * 0.2f;
    return Scaled(c, 1 - wear);
}

// A wardrobe's front, 1.4 m by 2 m: two doors of two panels each, the knobs and a keyhole at the
// middle, a moulding at the top and the plinth.
Rgb WardrobeDoors(const float u, const float v) {
    const Rgb wood = Grain(u, v, 311);
    if (v < 0.04f) return Scaled(wood, v < 0.015f ? 1.1f : 0.7f);
    if (v > 0.95f) return Scaled(wood, 0.55f);
    if (std::fabs(u - 0.5f) < 0.004f) return Scaled(wood, 0.3f);
    const float left = u < 0.5f ? 0.0f : 0.5f;
    Rgb c = Panel(u, v, left + 0.08f, 0.1f, left + 0.42f, 0.47f, wood);
    c = Panel(u, v, left + 0.08f, 0.53f, left + 0.42f, 0.9f, c);
    c = Knob(u, v, 0.47f, 0.5f, 0.012f, c, 0.7f);
    c = Knob(u, v, 0.53f, 0.5f, 0.012f, c, 0.7f);
    if (std::fabs(u - 0.53f) < 0.003f && v > 0.53f && v < 0.55f) c = {0.05f, 0.05f, 0.05f};  // the keyhole
    return c;
}

// A drawer's front: a bevelled edge, a metal pull in the middle and a card holder over it.
Rgb DrawerFront(const float u, const float v) {
    const Rgb wood = Grain(u, v * 0.3f, 321);
    if (Inside(u, v, 0.01f, 0.03f, 0.99f, 0.97f) < 0) return Scaled(wood, 0.35f);
    Rgb c = Panel(u, v, 0.04f, 0.12f, 0.96f, 0.88f, wood);
    if (Inside(u, v, 0.38f, 0.5f, 0.62f, 0.68f) > 0) {
        const float lit = v < 0.57f ? 1.25f : 0.8f;
        c = Scaled({0.66f, 0.64f, 0.6f}, lit);
    }
    if (Inside(u, v, 0.44f, 0.22f, 0.56f, 0.4f) > 0)
        c = Inside(u, v, 0.45f, 0.25f, 0.55f, 0.37f) > 0 ? Rgb{0.82f, 0.8f, 0.72f} : Rgb{0.5f, 0.48f, 0.44f};
    return c;
}

// An old range's oven door, 0.9 m by 0.55 m: enamel round the dark glass, the bar along its top,
// years of grease.
Rgb OvenDoor(const float u, const float v) {
    const float enamel = 0.88f + (Noise(u, v, 18, 11, 331) - 0.5f) * 0.06f;
    Rgb c = Panel(u, v, 0.03f, 0.05f, 0.97f, 0.95f, {enamel, enamel, enamel * 0.97f});
    if (Inside(u, v, 0.2f, 0.34f, 0.8f, 0.82f) > 0) {
        const float glass = 0.07f + 0.06f * Smooth(0.34f, 0.55f, v) * Smooth(0.45f, 0.2f, u - 0.2f);
        c = {glass, glass, glass * 1.1f};
    }
    if (Inside(u, v, 0.12f, 0.1f, 0.88f, 0.18f) > 0) c = Scaled({0.7f, 0.7f, 0.68f}, v < 0.14f ? 1.2f : 0.8f);
    const float grease = Smooth(0.6f, 0.9f, Fractal(u, v, 6, 4, 4, 332)) * 0.4f;
    return Mix(c, {0.35f, 0.3f, 0.22f}, grease);
}

// An old fridge door, 0.8 m by 1.9 m: rounded enamel, the freezer's seam, the long handle, finger
// grime round it.
Rgb FridgeDoor(const float u, const float v) {
    const float edge = std::min({u, 1 - u, v, 1 - v}) * 6;
    float tone = 0.9f - Smooth(0.3f, 0.0f, edge) * 0.18f + (Noise(u, v, 8, 19, 341) - 0.5f) * 0.04f;
    if (std::fabs(v - 0.3f) < 0.004f) tone *= 0.4f;
    Rgb c{tone, tone, tone * 0.97f};
    const float handleY0 = 0.36f, handleY1 = 0.62f;
    if (Inside(u, v, 0.84f, handleY0, 0.9f, handleY1) > 0) {
        const float lit = u < 0.87f ? 1.05f : 0.75f;
        c = Scaled({0.7f, 0.7f, 0.68f}, lit);
    }
    const float grime =
        Smooth(0.14f, 0.0f, std::hypot((u - 0.87f) * 0.4f, std::max(0.0f, std::fabs(v - 0.49f) - 0.13f)));
    return Mix(c, {0.5f, 0.45f, 0.35f}, grime * 0.4f);
}

// A valve radio's face, 0.4 m by 0.25 m: a wooden case round a cloth grille, the dial and two knobs.
Rgb RadioFace(const float u, const float v) {
    const Rgb wood = Grain(u, v, 351);
    if (Inside(u, v, 0.05f, 0.1f, 0.58f, 0.9f) > 0) {
        const float weave = 0.5f + 0.25f * std::sin(u * 400) * std::sin(v * 260);
        const float tone = 0.45f + weave * 0.12f;
        return {tone, tone * 0.9f, tone * 0.75f};
    }
    const float d = std::hypot((u - 0.78f) * 1.6f, v - 0.38f);
    if (d < 0.22f) {
        Rgb c = d > 0.2f ? Rgb{0.4f, 0.35f, 0.25f} : Rgb{0.92f, 0.86f, 0.66f};
        const float angle = std::atan2(v - 0.38f, (u - 0.78f) * 1.6f);
        if (d > 0.13f && d < 0.19f && std::fabs(std::sin(angle * 10)) < 0.15f) c = {0.2f, 0.18f, 0.14f};
        if (std::fabs(angle + 2.2f) < 0.04f && d < 0.18f) c = {0.6f, 0.1f, 0.08f};  // the needle
        return c;
    }
    Rgb c = Scaled(wood, 0.8f);
    c = Knob(u, v, 0.7f, 0.78f, 0.06f, c, 1.6f);
    c = Knob(u, v, 0.86f, 0.78f, 0.06f, c, 1.6f);
    return c;
}

// A safe's door, 0.7 m by 0.8 m: the inset door, its hinges on the left, the combination dial and
// the lever, the maker's plate.
Rgb SafeDoor(const float u, const float v) {
    const float brush = Noise(u, v, 4, 128, 361);
    float tone = 0.78f + (brush - 0.5f) * 0.06f;
    Rgb c{tone, tone, tone * 1.02f};
    c = Panel(u, v, 0.08f, 0.07f, 0.92f, 0.93f, c);
    for (const float hinge : {0.2f, 0.8f})
        if (Inside(u, v, 0.03f, hinge - 0.06f, 0.08f, hinge + 0.06f) > 0) c = Scaled(c, 0.55f);
    const float d = std::hypot((u - 0.42f) * 0.875f, v - 0.45f);
    if (d < 0.14f) {
        c = d > 0.12f ? Rgb{0.3f, 0.3f, 0.32f} : Rgb{0.55f, 0.55f, 0.57f};
        const float angle = std::atan2(v - 0.45f, (u - 0.42f) * 0.875f);
        if (d > 0.09f && d < 0.12f && std::fabs(std::sin(angle * 20)) < 0.2f) c = {0.15f, 0.15f, 0.16f};
        if (d < 0.04f) c = {0.35f, 0.35f, 0.37f};
    }
    if (Inside(u, v, 0.64f, 0.42f, 0.82f, 0.48f) > 0 || Inside(u, v, 0.64f, 0.4f, 0.68f, 0.5f) > 0)
        c = {0.25f, 0.25f, 0.27f};
    if (Inside(u, v, 0.32f, 0.76f, 0.68f, 0.84f) > 0) c = {0.7f, 0.6f, 0.3f};  // the brass plate
    const float rust = std::clamp((Fractal(u, v, 6, 7, 4, 362) - 0.68f) * 4, 0.0f, 1.0f);
    return Mix(c, {0.45f, 0.28f, 0.15f}, rust * 0.5f);
}

}  // namespace

std::vector<Texture> FurnitureTextures() {
    return {
        {"cupboard.png", 256, 384, CupboardDoor, {}}, {"wardrobe.png", 256, 366, WardrobeDoors, {}},
        {"drawer.png", 256, 80, DrawerFront, {}},     {"oven.png", 256, 156, OvenDoor, {}},
        {"fridge.png", 128, 304, FridgeDoor, {}},     {"radio.png", 256, 160, RadioFace, {}},
        {"safe.png", 224, 256, SafeDoor, {}},
    };
}

}  // namespace texturegen
