/*
 * Builds the list of coloured primitives that cover the Nun's skeleton, each tied by name to a
 * bone of Bones() and placed in that bone's own space, so whatever turns the bone carries it
 * along. Pieces() fills one vector through the Add functions on its first call and keeps it; the
 * prefab in Nun.cpp makes an object of each entry, with the bone as its parent. OnFace and
 * AddFlare compute place and turn from a shape, the face's ellipsoid and a sloping ring of cloth,
 * while the other pieces carry their numbers directly. The Add functions don't depend on each
 * other, so their order only decides the order of the list.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/schoolgen/Nun.h"

// What the Nun wears on her bones: her face, her habit, veil and coif, her sleeves and hands.
namespace schoolgen {
namespace {

constexpr Rgb kHabit = {0.055f, 0.05f, 0.06f};  // the robe and the sleeves
constexpr Rgb kVeil = {0.025f, 0.022f, 0.028f};
constexpr Rgb kLinen = {0.86f, 0.86f, 0.83f};  // coif, wimple and collar
constexpr Rgb kSkin = {0.6f, 0.58f, 0.53f};    // pale, grey and a little yellow
// The face is one smooth ellipsoid, so its hollows are painted: darker patches laid on the surface
// stand in for depth that the shape doesn't have.
constexpr Rgb kHollow = {0.42f, 0.39f, 0.36f};
constexpr Rgb kShade = {0.27f, 0.24f, 0.22f};
constexpr Rgb kBrow = {0.66f, 0.64f, 0.59f};  // the bone over her sockets catches the light
constexpr Rgb kSocket = {0.012f, 0.008f, 0.008f};
constexpr Rgb kLips = {0.13f, 0.06f, 0.06f};
constexpr Rgb kCrossWood = {0.42f, 0.27f, 0.14f};
constexpr Rgb kCord = {0.08f, 0.06f, 0.05f};
constexpr Rgb kGlint = {0.05f, 0.07f, 0.09f};  // the faint cold light deep in her sockets

// Her face: a long, narrow egg in front of the head's joint at the jaw; +Z is where she looks.
constexpr float kFaceY = 0.125f, kFaceZ = 0.02f;
// The half axes of the face. AddHead doubles them for the sphere's size and OnFace lays patches on
// the same ellipsoid, so changing them here moves both together.
constexpr float kFaceRx = 0.09f, kFaceRy = 0.13f, kFaceRz = 0.1f;
// Degrees in a radian. Turns are stored in degrees, while the sines and arctangents here work in
// radians.
constexpr float kDegrees = 57.29578f;

// A thin patch laid on her face at (x, y) as seen from the front, turned to the face's surface
// there and standing `proud` out of it; its roll tilts it within the face.
struct FacePatch {
    std::string id;
    // Only the pointer is kept, and it ends up in the list that lives as long as the program, so
    // it must be a string literal or last as long.
    const char* name;
    float x, y;
    float width, height;
    // Decides which of two overlapping patches shows: the one with the larger value lies on top.
    float proud;
    Rgb color{};
    float roll = 0;
    Rgb glow{};
};

// Finds the point of the face's front half above (x, y), takes the surface's normal there, and
// sets a flat sphere against it. For the mouth, at (0, 0.058), the surface is 0.086 in front of
// the face's centre and the normal points down, which gives a pitch of about 25 degrees and a z of
// about 0.102.
Piece OnFace(const FacePatch& patch) {
    constexpr float kThickness = 0.012f;
    const float x = patch.x, y = patch.y;
    const float u = x / kFaceRx, v = (y - kFaceY) / kFaceRy;
    // Outside the face's outline the root would be of a negative number. The clamp makes the depth
    // 0 there, so such a patch lies in the plane of the face's centre, turned sideways, instead of
    // getting a NaN position.
    const float dz = kFaceRz * std::sqrt(std::max(0.0f, 1 - u * u - v * v));
    // The normal of an ellipsoid is each offset from the centre divided by the square of its half
    // axis. Its length can't be 0 here: where x and y offsets both vanish, dz is the full kFaceRz.
    float nx = x / (kFaceRx * kFaceRx), ny = (y - kFaceY) / (kFaceRy * kFaceRy),
          nz = dz / (kFaceRz * kFaceRz);
    const float n = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= n, ny /= n, nz /= n;
    // How far the patch's centre goes in along the normal so that its outer side stands out by
    // `proud`: 0.006 - 0.002 = 0.004 for the mouth. Above 0.006 the centre itself comes out of the
    // face, and above 0.012 the patch floats free of it.
    const float sink = kThickness / 2 - patch.proud;
    return {.id = patch.id,
            .name = patch.name,
            .bone = "Head",
            .at = {x - nx * sink, y - ny * sink, kFaceZ + dz - nz * sink},
            .turn = {-std::asin(ny) * kDegrees, std::atan2(nx, nz) * kDegrees, patch.roll},
            .mesh = "Sphere",
            .size = {patch.width, patch.height, kThickness},
            .color = patch.color,
            .glow = patch.glow};
}

// Gaunt, pale and scowling, deep in a white coif under the black veil's hood.
void AddHead(std::vector<Piece>& pieces) {
    // The bone's id, as Bones() spells it; the prefab uses it as the parent of each piece.
    const char* const head = "Head";
    pieces.push_back({.id = "face",
                      .name = "Face",
                      .bone = head,
                      .at = {0, kFaceY, kFaceZ},
                      .mesh = "Sphere",
                      .size = {2 * kFaceRx, 2 * kFaceRy, 2 * kFaceRz},
                      .color = kSkin});
    // Set by hand, as it is a solid shape and no thin patch: its tip reaches z 0.128, where the
    // face behind it ends near 0.12.
    pieces.push_back({.id = "nose",
                      .name = "Nose",
                      .bone = head,
                      .at = {0, 0.115f, 0.112f},
                      .mesh = "Sphere",
                      .size = {0.022f, 0.06f, 0.032f},
                      .color = kSkin});
    pieces.push_back(OnFace({.id = "mouth",
                             .name = "Mouth",
                             .x = 0,
                             .y = 0.058f,
                             .width = 0.05f,
                             .height = 0.008f,
                             .proud = 0.002f,
                             .color = kLips}));
    // `side` is the sign of x, negative for her left as with the bones. Multiplying both x and the
    // roll by it gives a mirror image, and the suffix keeps the two ids apart.
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_l" : "_r";
        // The outer end of each corner drops: on the right, a roll of -30 turns the patch's +X end
        // downwards. The opposite sign would make her smile.
        pieces.push_back(OnFace({.id = "mouth_corner" + s,
                                 .name = "Mouth",
                                 .x = side * 0.027f,
                                 .y = 0.054f,
                                 .width = 0.016f,
                                 .height = 0.006f,
                                 .proud = 0.002f,
                                 .color = kLips,
                                 .roll = side * -30}));
        // The roll leans the long patch so that its lower end comes in towards the mouth,
        // narrowing the face downwards.
        pieces.push_back(OnFace({.id = "cheek" + s,
                                 .name = "Hollow cheek",
                                 .x = side * 0.058f,
                                 .y = 0.085f,
                                 .width = 0.03f,
                                 .height = 0.075f,
                                 .proud = 0.0015f,
                                 .color = kHollow,
                                 .roll = side * -15}));
        // the sockets: a shadow round a black hollow under a heavy brow, and far in it the glint
        pieces.push_back(OnFace({.id = "socket_shadow" + s,
                                 .name = "Eye socket",
                                 .x = side * 0.04f,
                                 .y = 0.14f,
                                 .width = 0.066f,
                                 .height = 0.056f,
                                 .proud = 0.001f,
                                 .color = kShade,
                                 .roll = side * 12}));
        // Smaller than the shadow and 0.001 further out, so it covers the middle and leaves the
        // shadow showing as a rim.
        pieces.push_back(OnFace({.id = "socket" + s,
                                 .name = "Eye socket",
                                 .x = side * 0.038f,
                                 .y = 0.148f,
                                 .width = 0.054f,
                                 .height = 0.038f,
                                 .proud = 0.002f,
                                 .color = kSocket,
                                 .roll = side * 12}));
        // The glint must stand out further than the socket or the black would hide it. Its tip
        // comes to about z 0.113, just behind the back of the glasses at 0.114, so there is hardly
        // any room to raise it. It gets its look from the glow, not from a colour.
        pieces.push_back(OnFace({.id = "eye" + s,
                                 .name = "Eye",
                                 .x = side * 0.036f,
                                 .y = 0.147f,
                                 .width = 0.005f,
                                 .height = 0.005f,
                                 .proud = 0.0035f,
                                 .glow = kGlint}));
        // Rolled the other way from the mouth's corners: the inner ends go down and the outer ends
        // up, which makes the scowl.
        pieces.push_back(OnFace({.id = "brow" + s,
                                 .name = "Brow",
                                 .x = side * 0.04f,
                                 .y = 0.176f,
                                 .width = 0.06f,
                                 .height = 0.022f,
                                 .proud = 0.004f,
                                 .color = kBrow,
                                 .roll = side * 16}));
    }
    // the coif frames her face; the veil's hood stands past it
    pieces.push_back({.id = "coif",
                      .name = "Coif",
                      .bone = head,
                      .at = {0, 0.12f, -0.005f},
                      .mesh = "Sphere",
                      .size = {0.27f, 0.32f, 0.2f},
                      .color = kLinen});
    // Covers the chin: on the middle line it lies in front of the face below about y 0.04, and the
    // mouth's corners begin just above that. Raising or enlarging it would swallow the mouth.
    pieces.push_back({.id = "wimple",
                      .name = "Wimple",
                      .bone = head,
                      .at = {0, -0.02f, 0.005f},
                      .mesh = "Sphere",
                      .size = {0.2f, 0.2f, 0.22f},
                      .color = kLinen});
    // Wider than the coif but set further back. Their fronts end at z 0.05 for the veil, 0.095 for
    // the coif and 0.12 for the face, so each shows as a border round the next.
    pieces.push_back({.id = "veil",
                      .name = "Veil",
                      .bone = head,
                      .at = {0, 0.14f, -0.08f},
                      .mesh = "Sphere",
                      .size = {0.34f, 0.44f, 0.26f},
                      .color = kVeil});
    // Hangs from the head and turns with it. It reaches down behind the top of the veil's drape,
    // which is fixed to the chest, so the two overlap at the neck.
    pieces.push_back({.id = "veil_fall",
                      .name = "Veil",
                      .bone = head,
                      .at = {0, -0.04f, -0.11f},
                      .mesh = "Sphere",
                      .size = {0.32f, 0.5f, 0.1f},
                      .color = kVeil});
}

// The habit's body, the white collar and the cross on its cord.
void AddBody(std::vector<Piece>& pieces) {
    // As long as the Neck bone, 0.12, and centred halfway up it. Pieces and bones share the
    // prefab's list of objects, and this id differs from the bone's only by its small letter.
    pieces.push_back({.id = "neck",
                      .name = "Neck",
                      .bone = "Neck",
                      .at = {0, 0.06f, 0},
                      .mesh = "Cylinder",
                      .size = {0.08f, 0.12f, 0.08f},
                      .color = kSkin});
    pieces.push_back({.id = "chest",
                      .name = "Habit",
                      .bone = "Chest",
                      .at = {0, 0.14f, 0},
                      .mesh = "Sphere",
                      .size = {0.42f, 0.5f, 0.28f},
                      .color = kHabit});
    // Much longer than its bone: it spans -0.3 to 0.4 about the Spine's joint, from below the hips
    // to well inside the chest's sphere, so the habit stays closed when the trunk bends.
    pieces.push_back({.id = "waist",
                      .name = "Habit",
                      .bone = "Spine",
                      .at = {0, 0.05f, 0},
                      .mesh = "Sphere",
                      .size = {0.34f, 0.7f, 0.25f},
                      .color = kHabit});
    pieces.push_back({.id = "belt",
                      .name = "Belt",
                      .bone = "Hips",
                      .at = {0, 0.04f, 0},
                      .mesh = "Cylinder",
                      .size = {0.38f, 0.04f, 0.28f},
                      .color = kVeil});
    // the collar lies on her chest, tipped back as it is
    pieces.push_back({.id = "collar",
                      .name = "Collar",
                      .bone = "Chest",
                      .at = {0, 0.33f, 0.1f},
                      .turn = {-35, 0, 0},
                      .mesh = "Sphere",
                      .size = {0.27f, 0.14f, 0.05f},
                      .color = kLinen});
    // The chest's sphere comes forward to z 0.14 and the back of the cross lies at 0.15, so it
    // hangs clear of the cloth. A deeper chest needs a larger z here and for the arms and the
    // cord.
    pieces.push_back({.id = "cross",
                      .name = "Cross",
                      .bone = "Chest",
                      .at = {0, 0.06f, 0.157f},
                      .mesh = "Box",
                      .size = {0.022f, 0.13f, 0.014f},
                      .color = kCrossWood});
    // In the same plane as the upright, with the same depth and colour, so no seam shows where the
    // two boxes cross.
    pieces.push_back({.id = "cross_arms",
                      .name = "Cross",
                      .bone = "Chest",
                      .at = {0, 0.09f, 0.157f},
                      .mesh = "Box",
                      .size = {0.08f, 0.022f, 0.014f},
                      .color = kCrossWood});
    // Each half of the cord leans out by 21 degrees about its middle. Half its length, 0.07, then
    // spans 0.025 sideways and 0.065 upwards, so from x 0.025 and y 0.19 the lower ends meet at x
    // 0 and y 0.125, the top of the cross.
    for (const float side : {-1.0f, 1.0f})
        pieces.push_back({.id = side < 0 ? "cord_l" : "cord_r",
                          .name = "Cord",
                          .bone = "Chest",
                          .at = {side * 0.025f, 0.19f, 0.157f},
                          .turn = {0, 0, side * -21.0f},
                          .mesh = "Cylinder",
                          .size = {0.007f, 0.14f, 0.007f},
                          .color = kCord});
}

// Cloth that falls from a ring round a bone and flares: a ring of panels from an upper ellipse to
// a wider lower one, each panel tilted out along its own slope. `open` leaves a gap of that many
// degrees at the front.
struct Ring {
    // Heights count from the bone's joint, up being positive, so cloth that hangs has a smaller y
    // at the bottom ring than at the top.
    float y;             // in the bone's space
    float across, deep;  // half widths
};

struct Flare {
    const char* id;
    const char* name;
    const char* bone;
    Ring top, bottom;
    int panels;
    float open = 0;
    Rgb color;
};

// Spaces the panels evenly by angle, with 0 at the front (+Z) and the gap split equally to both
// sides of it. Each box runs from a point on the upper ellipse to the point at the same angle on
// the lower one.
void AddFlare(std::vector<Piece>& pieces, const Flare& f) {
    constexpr float kThickness = 0.025f;
    // Pi times the sum of the half axes is exact for a circle and a little short for a flatter
    // ellipse.
    const float hem = 3.14159265f * (f.bottom.across + f.bottom.deep) * (1 - f.open / 360);
    // Sized for the lower, wider ring, so the panels overlap more towards the top. The extra 0.02
    // also makes up for uneven spacing: the veil's panels are 0.114 wide, and at the back, where
    // an even step of angle covers most ground, they stand about 0.113 apart.
    const float width = hem / static_cast<float>(f.panels) + 0.02f;
    for (int i = 0; i < f.panels; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(f.panels);
        // For the veil's gap of 100 the first of 14 panels stands at 50 + 260 / 28, about 59
        // degrees, and the last at about 301. The robe has no gap, so its 18 panels start at 10
        // degrees and go on in steps of 20.
        const float a = (f.open / 2 + u * (360 - f.open)) / kDegrees;
        const float tx = f.top.across * std::sin(a), tz = f.top.deep * std::cos(a);
        const float bx = f.bottom.across * std::sin(a), bz = f.bottom.deep * std::cos(a);
        const float hx = bx - tx, hz = bz - tz, drop = f.top.y - f.bottom.y;
        const float out = std::sqrt(hx * hx + hz * hz);
        // A panel faces the way its slope runs outwards. When the rings are equally wide there is
        // no slope, and the arctangent of two zeros would turn all panels to the front, so the
        // angle round the ring is used instead.
        const float yaw = out > 1e-4f ? std::atan2(hx, hz) : a;
        // The negative pitch brings the lower edge out, and the height is the length along the
        // slope. The robe goes out 0.29 over a drop of 0.95: a tilt of 17 degrees and panels 0.993
        // long.
        pieces.push_back({.id = std::string(f.id) + "_" + std::to_string(i + 1),
                          .name = f.name,
                          .bone = f.bone,
                          .at = {(tx + bx) / 2, (f.top.y + f.bottom.y) / 2, (tz + bz) / 2},
                          .turn = {-std::atan2(out, drop) * kDegrees, yaw * kDegrees, 0},
                          .mesh = "Box",
                          .size = {width, std::sqrt(drop * drop + out * out), kThickness},
                          .color = f.color});
    }
}

// The robe falls from her belt to the floor and hides her legs and feet; the veil falls over her
// shoulders and back, open in front over the collar and the cross.
void AddDrapes(std::vector<Piece>& pieces) {
    // Its hem ends 0.01 above the floor when she stands, since the Hips joint is 1.0 up. The
    // panels are fixed to the hips and don't bend with the legs.
    AddFlare(pieces, {.id = "robe",
                      .name = "Robe",
                      .bone = "Hips",
                      .top = {.y = -0.04f, .across = 0.17f, .deep = 0.13f},
                      .bottom = {.y = -0.99f, .across = 0.46f, .deep = 0.42f},
                      .panels = 18,
                      .color = kHabit});
    // Fixed to the chest, so it stays on her shoulders while the head turns under the veil.
    AddFlare(pieces, {.id = "veil_drape",
                      .name = "Veil",
                      .bone = "Chest",
                      .top = {.y = 0.38f, .across = 0.16f, .deep = 0.13f},
                      .bottom = {.y = -0.06f, .across = 0.35f, .deep = 0.23f},
                      .panels = 14,
                      .open = 100,
                      .color = kVeil});
}

// Black sleeves that widen at the cuff, thin bony wrists and long pale fingers; her legs stay
// inside the robe, and when a stride pushes a knee out it is the robe that moves.
void AddLimbs(std::vector<Piece>& pieces) {
    // The capital suffix completes the bones' names and must match Bones(); the small one goes
    // into the pieces' ids.
    for (const std::string side : {"_L", "_R"}) {
        const std::string s = side == "_L" ? "_l" : "_r";
        // Reaches 0.03 past the shoulder and the elbow at -0.32. The forearm's sleeve starts 0.03
        // above the same elbow, so the overlap hides the joint when the arm bends.
        pieces.push_back({.id = "sleeve" + s,
                          .name = "Sleeve",
                          .bone = "UpperArm" + side,
                          .at = {0, -0.16f, 0},
                          .mesh = "Capsule",
                          .size = {0.105f, 0.38f, 0.105f},
                          .color = kHabit});
        pieces.push_back({.id = "forearm_sleeve" + s,
                          .name = "Sleeve",
                          .bone = "Forearm" + side,
                          .at = {0, -0.14f, 0},
                          .mesh = "Capsule",
                          .size = {0.105f, 0.34f, 0.105f},
                          .color = kHabit});
        pieces.push_back({.id = "cuff" + s,
                          .name = "Cuff",
                          .bone = "Forearm" + side,
                          .at = {0, -0.25f, 0},
                          .mesh = "Capsule",
                          .size = {0.12f, 0.2f, 0.12f},
                          .color = kHabit});
        const std::string hand = "Hand" + side;
        pieces.push_back({.id = "wrist" + s,
                          .name = "Wrist",
                          .bone = hand,
                          .at = {0, 0.01f, 0},
                          .mesh = "Capsule",
                          .size = {0.04f, 0.09f, 0.04f},
                          .color = kSkin});
        pieces.push_back({.id = "palm" + s,
                          .name = "Hand",
                          .bone = hand,
                          .at = {0, -0.055f, 0},
                          .mesh = "Sphere",
                          .size = {0.055f, 0.12f, 0.03f},
                          .color = kSkin});
        // Offset across the palm and length of each finger. The table serves both hands
        // unmirrored, so finger 1 is at -X on either.
        const float fingers[][2] = {{-0.018f, 0.09f}, {-0.006f, 0.105f}, {0.006f, 0.1f}, {0.018f, 0.085f}};
        // Subtracting half the length starts the fingers at y -0.1 whatever their length, inside
        // the palm, which ends at -0.115. The small roll spreads the tips away from the middle.
        for (int i = 0; i < 4; ++i)
            pieces.push_back({.id = "finger" + s + std::to_string(i + 1),
                              .name = "Finger",
                              .bone = hand,
                              .at = {fingers[i][0], -0.1f - fingers[i][1] / 2, 0},
                              .turn = {0, 0, (fingers[i][0] < 0 ? -4.0f : 4.0f)},
                              .mesh = "Capsule",
                              .size = {0.014f, fingers[i][1], 0.014f},
                              .color = kSkin});
        // Cloth round the leg itself, in the robe's colour: when a stride carries the thigh
        // through the stiff panels, what comes out looks like more robe.
        pieces.push_back({.id = "robe_thigh" + s,
                          .name = "Robe",
                          .bone = "Thigh" + side,
                          .at = {0, -0.24f, 0},
                          .mesh = "Capsule",
                          .size = {0.18f, 0.5f, 0.18f},
                          .color = kHabit});
        // Overlaps the thigh's piece at the knee and, with the leg straight, ends 0.01 above the
        // floor like the hem. A longer one would go through the floor.
        pieces.push_back({.id = "robe_shin" + s,
                          .name = "Robe",
                          .bone = "Shin" + side,
                          .at = {0, -0.22f, 0},
                          .mesh = "Capsule",
                          .size = {0.17f, 0.46f, 0.17f},
                          .color = kHabit});
    }
}

}  // namespace

// The list is built once and returned by reference, which stays valid until the program ends. Each
// id has to be new among the pieces and among the prefab's other objects, since parents and
// references are given by id.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> all;
        AddHead(all);
        AddBody(all);
        AddDrapes(all);
        AddLimbs(all);
        return all;
    }();
    return pieces;
}

}  // namespace schoolgen
