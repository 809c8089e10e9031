#include "tools/schoolgen/Nun.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

#include <cmath>
#include <vector>

namespace schoolgen {
namespace {

using nlohmann::ordered_json;

ordered_json V(float x, float y, float z) {
    auto round = [](float v) { return std::round(v * 1000.0) / 1000.0; };
    return ordered_json::array({round(x), round(y), round(z)});
}

// One bone of her skeleton: where it sits on its parent and its part of the ragdoll. What she wears
// on it is in the pieces below.
struct Bone {
    const char* id;
    const char* parent;  // empty for the model's root bone
    float x, y, z;
    float length;  // how far the body reaches from the joint: up the trunk and head, down the limbs
    float mass;    // ragdoll body; 0: no body of its own
    float radius;  // the body's capsule
};

const std::vector<Bone>& Bones() {
    static const std::vector<Bone> bones = {
        {"Hips", "", 0, 1.0f, 0, 0.22f, 12, 0.16f},
        {"Spine", "Hips", 0, 0.12f, 0, 0.28f, 10, 0.16f},
        {"Chest", "Spine", 0, 0.3f, 0, 0.32f, 10, 0.17f},
        {"Neck", "Chest", 0, 0.3f, 0, 0.12f, 0, 0},
        {"Head", "Neck", 0, 0.1f, 0, 0.27f, 4, 0.12f},
        {"UpperArm_L", "Chest", -0.27f, 0.25f, 0, 0.34f, 3, 0.06f},
        {"Forearm_L", "UpperArm_L", 0, -0.32f, 0, 0.32f, 2, 0.05f},
        {"Hand_L", "Forearm_L", 0, -0.3f, 0, 0.14f, 0, 0},
        {"UpperArm_R", "Chest", 0.27f, 0.25f, 0, 0.34f, 3, 0.06f},
        {"Forearm_R", "UpperArm_R", 0, -0.32f, 0, 0.32f, 2, 0.05f},
        {"Hand_R", "Forearm_R", 0, -0.3f, 0, 0.14f, 0, 0},
        {"Thigh_L", "Hips", -0.11f, -0.08f, 0, 0.48f, 6, 0.09f},
        {"Shin_L", "Thigh_L", 0, -0.46f, 0, 0.44f, 4, 0.08f},
        {"Thigh_R", "Hips", 0.11f, -0.08f, 0, 0.48f, 6, 0.09f},
        {"Shin_R", "Thigh_R", 0, -0.46f, 0, 0.44f, 4, 0.08f},
    };
    return bones;
}

// what she wears

struct Rgb {
    float r, g, b;
};

constexpr Rgb kHabit = {0.055f, 0.05f, 0.06f};  // the robe and the sleeves
constexpr Rgb kVeil = {0.025f, 0.022f, 0.028f};
constexpr Rgb kLinen = {0.86f, 0.86f, 0.83f};  // coif, wimple and collar
constexpr Rgb kSkin = {0.6f, 0.58f, 0.53f};    // pale, grey and a little yellow
constexpr Rgb kHollow = {0.42f, 0.39f, 0.36f};
constexpr Rgb kShade = {0.27f, 0.24f, 0.22f};
constexpr Rgb kBrow = {0.66f, 0.64f, 0.59f};  // the bone over her sockets catches the light
constexpr Rgb kSocket = {0.012f, 0.008f, 0.008f};
constexpr Rgb kLips = {0.13f, 0.06f, 0.06f};
constexpr Rgb kWood = {0.42f, 0.27f, 0.14f};
constexpr Rgb kCord = {0.08f, 0.06f, 0.05f};
constexpr Rgb kGlint = {0.05f, 0.07f, 0.09f};  // the faint cold light deep in her sockets

// One primitive she wears on a bone: placed and turned (pitch, yaw, roll) in the bone's space.
struct Piece {
    std::string id;
    const char* name;
    std::string bone;
    float x, y, z;
    float pitch, yaw, roll;
    const char* mesh;
    float sx, sy, sz;
    Rgb color;
    Rgb glow = {0, 0, 0};
};

// Her face: a long, narrow egg in front of the head's joint at the jaw; +Z is where she looks.
constexpr float kFaceY = 0.125f, kFaceZ = 0.02f;
constexpr float kFaceRx = 0.09f, kFaceRy = 0.13f, kFaceRz = 0.1f;
constexpr float kDegrees = 57.29578f;

// A thin patch laid on her face at (x, y) as seen from the front, turned to the face's surface
// there and standing `proud` out of it; its roll tilts it within the face.
Piece OnFace(std::string id, const char* name, float x, float y, float w, float h, float proud, Rgb color,
             float roll = 0, Rgb glow = {0, 0, 0}) {
    constexpr float kThickness = 0.012f;
    const float u = x / kFaceRx, v = (y - kFaceY) / kFaceRy;
    const float dz = kFaceRz * std::sqrt(std::max(0.0f, 1 - u * u - v * v));
    float nx = x / (kFaceRx * kFaceRx), ny = (y - kFaceY) / (kFaceRy * kFaceRy),
          nz = dz / (kFaceRz * kFaceRz);
    const float n = std::sqrt(nx * nx + ny * ny + nz * nz);
    nx /= n, ny /= n, nz /= n;
    const float sink = kThickness / 2 - proud;
    return {std::move(id),
            name,
            "Head",
            x - nx * sink,
            y - ny * sink,
            kFaceZ + dz - nz * sink,
            -std::asin(ny) * kDegrees,
            std::atan2(nx, nz) * kDegrees,
            roll,
            "Sphere",
            w,
            h,
            kThickness,
            color,
            glow};
}

// Gaunt, pale and scowling, deep in a white coif under the black veil's hood.
void AddHead(std::vector<Piece>& pieces) {
    const char* const head = "Head";
    pieces.push_back({"face", "Face", head, 0, kFaceY, kFaceZ, 0, 0, 0, "Sphere", 2 * kFaceRx, 2 * kFaceRy,
                      2 * kFaceRz, kSkin});
    pieces.push_back(
        {"nose", "Nose", head, 0, 0.115f, 0.112f, 0, 0, 0, "Sphere", 0.022f, 0.06f, 0.032f, kSkin});
    pieces.push_back(OnFace("mouth", "Mouth", 0, 0.058f, 0.05f, 0.008f, 0.002f, kLips));
    for (const float side : {-1.0f, 1.0f}) {
        const std::string s = side < 0 ? "_l" : "_r";
        pieces.push_back(OnFace("mouth_corner" + s, "Mouth", side * 0.027f, 0.054f, 0.016f, 0.006f, 0.002f,
                                kLips, side * -30));
        pieces.push_back(OnFace("cheek" + s, "Hollow cheek", side * 0.058f, 0.085f, 0.03f, 0.075f, 0.0015f,
                                kHollow, side * -15));
        // the sockets: a shadow round a black hollow under a heavy brow, and far in it the glint
        pieces.push_back(OnFace("socket_shadow" + s, "Eye socket", side * 0.04f, 0.14f, 0.066f, 0.056f,
                                0.001f, kShade, side * 12));
        pieces.push_back(OnFace("socket" + s, "Eye socket", side * 0.038f, 0.148f, 0.054f, 0.038f, 0.002f,
                                kSocket, side * 12));
        pieces.push_back(
            OnFace("eye" + s, "Eye", side * 0.036f, 0.147f, 0.005f, 0.005f, 0.0035f, {0, 0, 0}, 0, kGlint));
        pieces.push_back(
            OnFace("brow" + s, "Brow", side * 0.04f, 0.176f, 0.06f, 0.022f, 0.004f, kBrow, side * 16));
    }
    // the coif frames her face; the veil's hood stands past it
    pieces.push_back(
        {"coif", "Coif", head, 0, 0.12f, -0.005f, 0, 0, 0, "Sphere", 0.27f, 0.32f, 0.2f, kLinen});
    pieces.push_back(
        {"wimple", "Wimple", head, 0, -0.02f, 0.005f, 0, 0, 0, "Sphere", 0.2f, 0.2f, 0.22f, kLinen});
    pieces.push_back({"veil", "Veil", head, 0, 0.14f, -0.08f, 0, 0, 0, "Sphere", 0.34f, 0.44f, 0.26f, kVeil});
    pieces.push_back(
        {"veil_fall", "Veil", head, 0, -0.04f, -0.11f, 0, 0, 0, "Sphere", 0.32f, 0.5f, 0.1f, kVeil});
}

// The habit's body, the white collar and the cross on its cord.
void AddBody(std::vector<Piece>& pieces) {
    pieces.push_back({"neck", "Neck", "Neck", 0, 0.06f, 0, 0, 0, 0, "Cylinder", 0.08f, 0.12f, 0.08f, kSkin});
    pieces.push_back({"chest", "Habit", "Chest", 0, 0.14f, 0, 0, 0, 0, "Sphere", 0.42f, 0.5f, 0.28f, kHabit});
    pieces.push_back({"waist", "Habit", "Spine", 0, 0.05f, 0, 0, 0, 0, "Sphere", 0.34f, 0.7f, 0.25f, kHabit});
    pieces.push_back({"belt", "Belt", "Hips", 0, 0.04f, 0, 0, 0, 0, "Cylinder", 0.38f, 0.04f, 0.28f, kVeil});
    // the collar lies on her chest, tipped back as it is
    pieces.push_back(
        {"collar", "Collar", "Chest", 0, 0.33f, 0.1f, -35, 0, 0, "Sphere", 0.27f, 0.14f, 0.05f, kLinen});
    pieces.push_back(
        {"cross", "Cross", "Chest", 0, 0.06f, 0.157f, 0, 0, 0, "Box", 0.022f, 0.13f, 0.014f, kWood});
    pieces.push_back(
        {"cross_arms", "Cross", "Chest", 0, 0.09f, 0.157f, 0, 0, 0, "Box", 0.08f, 0.022f, 0.014f, kWood});
    for (const float side : {-1.0f, 1.0f})
        pieces.push_back({side < 0 ? "cord_l" : "cord_r", "Cord", "Chest", side * 0.025f, 0.19f, 0.157f, 0, 0,
                          side * -21.0f, "Cylinder", 0.007f, 0.14f, 0.007f, kCord});
}

// Cloth that falls from a ring round a bone and flares: a ring of panels from an upper ellipse to
// a wider lower one (half widths across and deep, in the bone's space), each panel tilted out along
// its own slope. `open` leaves a gap of that many degrees at the front.
struct Flare {
    const char* id;
    const char* name;
    const char* bone;
    float top, topX, topZ;
    float bottom, bottomX, bottomZ;
    int panels;
    float open;
    Rgb color;
};

void AddFlare(std::vector<Piece>& pieces, const Flare& f) {
    constexpr float kThickness = 0.025f;
    const float hem = 3.14159265f * (f.bottomX + f.bottomZ) * (1 - f.open / 360);
    const float width = hem / static_cast<float>(f.panels) + 0.02f;
    for (int i = 0; i < f.panels; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(f.panels);
        const float a = (f.open / 2 + u * (360 - f.open)) / kDegrees;
        const float tx = f.topX * std::sin(a), tz = f.topZ * std::cos(a);
        const float bx = f.bottomX * std::sin(a), bz = f.bottomZ * std::cos(a);
        const float hx = bx - tx, hz = bz - tz, drop = f.top - f.bottom;
        const float out = std::sqrt(hx * hx + hz * hz);
        const float yaw = out > 1e-4f ? std::atan2(hx, hz) : a;
        pieces.push_back({std::string(f.id) + "_" + std::to_string(i + 1), f.name, f.bone, (tx + bx) / 2,
                          (f.top + f.bottom) / 2, (tz + bz) / 2, -std::atan2(out, drop) * kDegrees,
                          yaw * kDegrees, 0, "Box", width, std::sqrt(drop * drop + out * out), kThickness,
                          f.color});
    }
}

// The robe falls from her belt to the floor and hides her legs and feet; the veil falls over her
// shoulders and back, open in front over the collar and the cross.
void AddDrapes(std::vector<Piece>& pieces) {
    AddFlare(pieces, {"robe", "Robe", "Hips", -0.04f, 0.17f, 0.13f, -0.99f, 0.46f, 0.42f, 18, 0, kHabit});
    AddFlare(pieces,
             {"veil_drape", "Veil", "Chest", 0.38f, 0.16f, 0.13f, -0.06f, 0.35f, 0.23f, 14, 100, kVeil});
}

// Black sleeves that widen at the cuff, thin bony wrists and long pale fingers; her legs stay
// inside the robe, and when a stride pushes a knee out it is the robe that moves.
void AddLimbs(std::vector<Piece>& pieces) {
    for (const std::string side : {"_L", "_R"}) {
        const std::string s = side == "_L" ? "_l" : "_r";
        pieces.push_back({"sleeve" + s, "Sleeve", "UpperArm" + side, 0, -0.16f, 0, 0, 0, 0, "Capsule", 0.105f,
                          0.38f, 0.105f, kHabit});
        pieces.push_back({"forearm_sleeve" + s, "Sleeve", "Forearm" + side, 0, -0.14f, 0, 0, 0, 0, "Capsule",
                          0.105f, 0.34f, 0.105f, kHabit});
        pieces.push_back({"cuff" + s, "Cuff", "Forearm" + side, 0, -0.25f, 0, 0, 0, 0, "Capsule", 0.12f, 0.2f,
                          0.12f, kHabit});
        const std::string hand = "Hand" + side;
        pieces.push_back(
            {"wrist" + s, "Wrist", hand, 0, 0.01f, 0, 0, 0, 0, "Capsule", 0.04f, 0.09f, 0.04f, kSkin});
        pieces.push_back(
            {"palm" + s, "Hand", hand, 0, -0.055f, 0, 0, 0, 0, "Sphere", 0.055f, 0.12f, 0.03f, kSkin});
        const float fingers[][2] = {{-0.018f, 0.09f}, {-0.006f, 0.105f}, {0.006f, 0.1f}, {0.018f, 0.085f}};
        for (int i = 0; i < 4; ++i)
            pieces.push_back({"finger" + s + std::to_string(i + 1), "Finger", hand, fingers[i][0],
                              -0.1f - fingers[i][1] / 2, 0, 0, 0, (fingers[i][0] < 0 ? -4.0f : 4.0f),
                              "Capsule", 0.014f, fingers[i][1], 0.014f, kSkin});
        pieces.push_back({"robe_thigh" + s, "Robe", "Thigh" + side, 0, -0.24f, 0, 0, 0, 0, "Capsule", 0.18f,
                          0.5f, 0.18f, kHabit});
        pieces.push_back({"robe_shin" + s, "Robe", "Shin" + side, 0, -0.22f, 0, 0, 0, 0, "Capsule", 0.17f,
                          0.46f, 0.17f, kHabit});
    }
}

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

ordered_json Mesh(const char* mesh, ordered_json size, ordered_json color) {
    return {{"type", "MeshRenderer"},
            {"fields", {{"mesh", mesh}, {"size", std::move(size)}, {"color", std::move(color)}}}};
}

ordered_json Object(const std::string& id, const std::string& name, const std::string& parent,
                    ordered_json position) {
    ordered_json o;
    o["id"] = id;
    o["name"] = name;
    if (!parent.empty()) o["parent"] = parent;
    o["transform"] = {{"position", std::move(position)}};
    o["components"] = ordered_json::array();
    return o;
}

std::string PathOf(const std::string& bone) {
    for (const Bone& b : Bones()) {
        if (bone != b.id) continue;
        return std::string(b.parent).empty() ? bone : PathOf(b.parent) + "/" + bone;
    }
    return bone;
}

// clips

using Key = ClipKey;

// Her clips name bones; the file keys them by their path from the root.
class Clip : public ClipFile {
public:
    using ClipFile::ClipFile;
    Clip& Rotate(const std::string& bone, const std::vector<Key>& keys) {
        ClipFile::Rotate(PathOf(bone), keys);
        return *this;
    }
    Clip& Move(const std::string& bone, const std::vector<Key>& keys) {
        ClipFile::Move(PathOf(bone), keys);
        return *this;
    }
    Clip& Event(const float time, const char* function) {
        ClipFile::Event(time, function);
        return *this;
    }
};

// A swing of one axis between -a and +a over the period, back where it started.
std::vector<Key> Swing(float period, float a, float phase, int axis, float base = 0) {
    std::vector<Key> keys;
    for (int i = 0; i <= 4; ++i) {
        const float t = period * static_cast<float>(i) / 4.0f;
        const float v = base + a * std::sin(6.2831853f * (static_cast<float>(i) / 4.0f + phase));
        keys.push_back({t, axis == 0 ? v : 0, axis == 1 ? v : 0, axis == 2 ? v : 0});
    }
    return keys;
}

Clip Gait(float period, float legs, float arms, float lean) {
    Clip c(period, "Loop");
    c.Rotate("Thigh_L", Swing(period, legs, 0, 0)).Rotate("Thigh_R", Swing(period, legs, 0.5f, 0));
    c.Rotate("Shin_L", Swing(period, legs * 0.6f, 0.25f, 0, legs * 0.6f));
    c.Rotate("Shin_R", Swing(period, legs * 0.6f, 0.75f, 0, legs * 0.6f));
    c.Rotate("UpperArm_L", Swing(period, arms, 0.5f, 0)).Rotate("UpperArm_R", Swing(period, arms, 0, 0));
    c.Rotate("Spine", {{0, lean, 0, 0}, {period, lean, 0, 0}});
    c.Event(period * 0.25f, "Step").Event(period * 0.75f, "Step");
    return c;
}

Clip Idle(float period, float sway, float headTurn) {
    Clip c(period, "Loop");
    c.Rotate("Spine", Swing(period, sway, 0, 2));
    c.Rotate("Head", {{0, 0, 0, 0}, {period * 0.5f, 4, headTurn, 0}, {period, 0, 0, 0}});
    c.Rotate("UpperArm_L", {{0, 0, 0, -4}, {period, 0, 0, -4}})
        .Rotate("UpperArm_R", {{0, 0, 0, 4}, {period, 0, 0, 4}});
    return c;
}

// Crawling: the body lies forward, the arms pull and the legs push.
Clip Crawl(float period, float amount, const char* wrap) {
    Clip c(period, wrap);
    c.Rotate("Hips", {{0, 75, 0, 0}, {period, 75, 0, 0}});
    c.Move("Hips", {{0, 0, 0.45f, 0}, {period, 0, 0.45f, 0}});
    c.Rotate("UpperArm_L", Swing(period, 35 * amount, 0, 0, -150))
        .Rotate("UpperArm_R", Swing(period, 35 * amount, 0.5f, 0, -150));
    c.Rotate("Thigh_L", Swing(period, 20 * amount, 0.5f, 0, -20))
        .Rotate("Thigh_R", Swing(period, 20 * amount, 0, 0, -20));
    c.Rotate("Shin_L", {{0, 70, 0, 0}, {period, 70, 0, 0}})
        .Rotate("Shin_R", {{0, 70, 0, 0}, {period, 70, 0, 0}});
    c.Rotate("Head", {{0, -60, 0, 0}, {period, -60, 0, 0}});
    return c;
}

Clip Kneel(float length, bool settle) {
    Clip c(length, settle ? "ClampForever" : "Loop");
    const float start = settle ? 0.0f : 1.0f;
    auto pose = [&](const char* bone, float x, float y, float z) {
        c.Rotate(bone, {{0, x * start, y * start, z * start}, {length, x, y, z}});
    };
    pose("Thigh_L", -85, 0, 0);
    pose("Thigh_R", -85, 0, 0);
    pose("Shin_L", 95, 0, 0);
    pose("Shin_R", 95, 0, 0);
    pose("UpperArm_L", -60, 0, 25);
    pose("UpperArm_R", -60, 0, -25);
    pose("Forearm_L", -50, 0, 0);
    pose("Forearm_R", -50, 0, 0);
    c.Move("Hips", {{0, 0, settle ? 1.0f : 0.55f, 0}, {length, 0, 0.55f, 0}});
    if (!settle) c.Rotate("Head", {{0, 20, 0, 0}, {length * 0.5f, 28, 0, 0}, {length, 20, 0, 0}});
    return c;
}

std::map<std::string, Clip> Clips() {
    std::map<std::string, Clip> clips;
    clips.emplace("idle1", Idle(3.0f, 2, 10));
    clips.emplace("idle2", Idle(2.4f, 3, -25));
    clips.emplace("idle3", Idle(3.6f, 1.5f, 35));
    clips.emplace("walk", Gait(1.3f, 22, 12, 4));
    clips.emplace("run", Gait(0.75f, 38, 30, 12));
    clips.emplace("crawl", Crawl(1.4f, 1, "Loop"));
    clips.emplace("crawl_idle", Crawl(2.0f, 0.1f, "Loop"));
    Clip attack(1.3f, "Once");
    attack.Rotate("UpperArm_R", {{0, 0, 0, 0}, {0.45f, -170, 0, -10}, {0.7f, -40, 0, 0}, {1.3f, 0, 0, 0}});
    attack.Rotate("Forearm_R", {{0, 0, 0, 0}, {0.45f, -40, 0, 0}, {0.7f, 0, 0, 0}, {1.3f, 0, 0, 0}});
    attack.Rotate("Spine", {{0, 0, 0, 0}, {0.45f, -8, 0, 0}, {0.7f, 18, 0, 0}, {1.3f, 0, 0, 0}});
    attack.Event(0.68f, "Smash").Event(0.7f, "CameraSmash");
    clips.emplace("attack", attack);
    Clip crawlAttack = Crawl(1.0f, 0, "Once");
    crawlAttack.Rotate("UpperArm_R",
                       {{0, -150, 0, 0}, {0.35f, -175, 0, 30}, {0.55f, -110, 0, -20}, {1.0f, -150, 0, 0}});
    crawlAttack.Event(0.55f, "Smash").Event(0.55f, "HitPlayerCrawling");
    clips.emplace("crawl_attack", crawlAttack);
    Clip look(3.2f, "Once");
    look.Rotate("Neck",
                {{0, 0, 0, 0}, {0.8f, 0, -50, 0}, {1.6f, 0, -50, 0}, {2.4f, 0, 50, 0}, {3.2f, 0, 0, 0}});
    look.Rotate("Spine", {{0, 0, 0, 0}, {0.8f, 0, -15, 0}, {2.4f, 0, 15, 0}, {3.2f, 0, 0, 0}});
    clips.emplace("look_around", look);
    for (const bool inside : {false, true}) {
        Clip open(1.0f, "Once");
        const char* arm = inside ? "UpperArm_L" : "UpperArm_R";
        open.Rotate(
            arm,
            {{0, 0, 0, 0}, {0.35f, -80, 0, 0}, {0.6f, -75, inside ? -25.0f : 25.0f, 0}, {1.0f, 0, 0, 0}});
        open.Rotate("Spine", {{0, 0, 0, 0}, {0.4f, 8, 0, 0}, {1.0f, 0, 0, 0}});
        open.Event(0.1f, "DoStop").Event(0.9f, "DoContinue");
        clips.emplace(inside ? "open_inside" : "open", open);
    }
    clips.emplace("start_pray", Kneel(1.5f, true));
    clips.emplace("idle_pray", Kneel(2.5f, false));
    Clip final1(4.0f, "ClampForever");
    final1.Rotate("Head", {{0, 0, 0, 0}, {1.5f, 0, 35, 10}, {2.5f, 10, 0, 0}, {4.0f, 15, 0, 0}});
    final1.Rotate("UpperArm_R", {{0, 0, 0, 0}, {2.5f, 0, 0, 0}, {3.2f, -165, 0, 0}, {4.0f, -165, 0, 0}});
    final1.Event(3.2f, "Step");
    clips.emplace("final1", final1);
    return clips;
}

ordered_json Prefab() {
    ordered_json objects = ordered_json::array();
    // the root is where her capsule stands, its centre 0.86 above her feet
    ordered_json root = Object("nun", "Nun", "", V(0, 0, 0));
    root["tag"] = "Nun";
    root["layer"] = kNunLayer;
    root["components"].push_back(
        {{"type", "CharacterController"},
         {"fields", {{"center", V(0, 0, 0)}, {"height", 1.6f}, {"radius", 0.25f}, {"stepOffset", 0.1f}}}});
    root["components"].push_back(
        {{"type", "AudioSource"},
         {"fields", {{"spatialBlend", 1}, {"minDistance", 1.5f}, {"maxDistance", 18}}}});
    root["components"].push_back(
        {{"type", "ZombieBehaviour"},
         {"fields",
          {{"maxSpeed", 0},
           {"repathRate", 0.5f},
           {"endReachedDistance", 0.2f},
           {"rotationSpeed", 360},
           {"pivotHeight", 0.86f},
           {"anim", {{"object", "model"}}},
           {"audioSource", {{"object", "nun"}}},
           {"nunModel", {{"object", "model"}}},
           {"feetPosition", {{"object", "feet"}}},
           {"eyesTrans", {{"object", "eyes"}}},
           {"yaw", {{"object", "yaw"}}},
           {"neck", {{"object", "Neck"}}},
           {"capsule", {{"object", "nun"}}},
           {"hammer", {{"object", "hammer"}}},
           // her sight is stopped by walls, doors and furniture but not by herself or by triggers
           {"layersToCheckifSeePlayer",
            {"Default", "Player", "Ceiling", "Elevator", "Touchable", "Interactable"}},
           {"layersToCheckCrawlEntrance", {"Default"}},
           {"layersToCheckCrawling", {"Default", "Ceiling"}}}}});
    objects.push_back(root);
    ordered_json model = Object("model", "nunModel", "nun", V(0, -0.86f, 0));
    ordered_json clips = ordered_json::array();
    for (const auto& [name, clip] : Clips())
        clips.push_back({{"name", name}, {"file", "clips/nun_" + name + ".json"}});
    model["components"].push_back({{"type", "Animation"}, {"fields", {{"clips", clips}, {"clip", "idle1"}}}});
    model["components"].push_back({{"type", "NunAnimation"}});
    model["components"].push_back({{"type", "ZombieAnimationController"}});
    objects.push_back(model);
    objects.push_back(Object("feet", "feetPosition", "nun", V(0, -0.75f, 0)));
    for (const Bone& b : Bones()) {
        const std::string parent = std::string(b.parent).empty() ? "model" : b.parent;
        ordered_json bone = Object(b.id, b.id, parent, V(b.x, b.y, b.z));
        bone["layer"] = kNunLayer;
        const bool up = std::string(b.id) == "Spine" || std::string(b.id) == "Chest" ||
                        std::string(b.id) == "Neck" || std::string(b.id) == "Head";
        const float offset = up ? b.length / 2 : -b.length / 2;
        if (b.mass > 0) {
            bone["components"].push_back(
                {{"type", "Rigidbody"}, {"fields", {{"mass", b.mass}, {"isKinematic", true}}}});
            // the bodies follow the bones while she is animated, as triggers: her own capsule
            // and the child's walk through them; the ragdoll makes them solid
            bone["components"].push_back({{"type", "CapsuleCollider"},
                                          {"fields",
                                           {{"isTrigger", true},
                                            {"center", V(0, offset, 0)},
                                            {"radius", b.radius},
                                            {"height", std::max(b.length, 2 * b.radius + 0.01f)}}}});
            if (!std::string(b.parent).empty()) {
                // joined to the nearest ancestor with a body of its own
                std::string anchor = b.parent;
                for (const Bone& p : Bones())
                    if (anchor == p.id && p.mass == 0) anchor = p.parent;
                const bool limb = std::string(b.id).find('_') != std::string::npos;
                bone["components"].push_back({{"type", "HingeJoint"},
                                              {"fields",
                                               {{"connectedBody", {{"object", anchor}}},
                                                {"anchor", V(0, 0, 0)},
                                                {"axis", limb ? V(1, 0, 0) : V(0, 0, 1)},
                                                {"useLimits", true},
                                                {"minAngle", limb ? -90 : -30},
                                                {"maxAngle", limb ? 90 : 30}}}});
            }
        }
        // neck and head turn about their own vertical, towards her left for a positive turn
        if (std::string(b.id) == "Neck") {
            bone["components"].push_back(
                {{"type", "NeckBehaviour"}, {"fields", {{"turnAxis", V(0, -1, 0)}}}});
        } else if (std::string(b.id) == "Head") {
            bone["components"].push_back(
                {{"type", "HeadBehaviour"},
                 {"fields", {{"minAngle", -60}, {"maxAngle", 60}, {"turnAxis", V(0, -1, 0)}}}});
        }
        objects.push_back(bone);
    }
    for (const Piece& piece : Pieces()) {
        ordered_json o = Object(piece.id, piece.name, piece.bone, V(piece.x, piece.y, piece.z));
        if (piece.pitch != 0 || piece.yaw != 0 || piece.roll != 0)
            o["transform"]["rotation"] = V(piece.pitch, piece.yaw, piece.roll);
        ordered_json mesh =
            Mesh(piece.mesh, V(piece.sx, piece.sy, piece.sz), V(piece.color.r, piece.color.g, piece.color.b));
        if (piece.glow.r > 0 || piece.glow.g > 0 || piece.glow.b > 0)
            mesh["fields"]["emission"] = V(piece.glow.r, piece.glow.g, piece.glow.b);
        o["components"].push_back(std::move(mesh));
        objects.push_back(std::move(o));
    }
    // her eyes, and the point of her face the camera turns to when she strikes
    objects.push_back(Object("eyes", "eyesTrans", "Head", V(0, 0.14f, 0.13f)));
    objects.push_back(Object("yaw", "yaw", "Head", V(0, 0.1f, 0.1f)));
    // the hammer and the key of the strong box
    auto prop = [&](const char* id, const char* name, const char* parent, ordered_json pos, const char* mesh,
                    ordered_json size, ordered_json color) {
        ordered_json o = Object(id, name, parent, std::move(pos));
        o["components"].push_back(Mesh(mesh, std::move(size), std::move(color)));
        objects.push_back(o);
    };
    ordered_json hammer = Object("hammer", "hammer", "Hand_R", V(0, -0.12f, 0.05f));
    objects.push_back(hammer);
    prop("hammer_handle", "Handle", "hammer", V(0, 0, 0.1f), "Box", V(0.035f, 0.035f, 0.35f),
         V(0.35f, 0.22f, 0.12f));
    prop("hammer_head", "Head", "hammer", V(0, 0, 0.28f), "Box", V(0.05f, 0.16f, 0.06f),
         V(0.4f, 0.4f, 0.42f));
    ordered_json key = Object("NunKey", "NunKey (id 60)", "Hips", V(0.18f, -0.12f, 0.14f));
    key["tag"] = "Takeable";
    key["components"].push_back(Mesh("Box", V(0.03f, 0.1f, 0.01f), V(0.75f, 0.6f, 0.2f)));
    key["components"].push_back(
        {{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", V(0.06f, 0.14f, 0.04f)}}}});
    objects.push_back(key);
    ordered_json p;
    p["objects"] = objects;
    return p;
}

}  // namespace

std::map<std::string, ordered_json> NunFiles() {
    std::map<std::string, ordered_json> files;
    files["prefabs/nun.json"] = Prefab();
    for (const auto& [name, clip] : Clips())
        files["clips/nun_" + name + ".json"] = clip.json();
    return files;
}

}  // namespace schoolgen

namespace schoolgen {

// She starts in the corridor of the nuns' rooms; her reset 0.1 s after the first frame puts her at
// a random common zone anyway. Her prayer point kneels her before the ritual's candles.
void AddNun(Scene& scene) {
    constexpr float kStandingCentre = 0.86f;  // her capsule's centre above the floor
    scene.Point({.id = "NunPrayPosition", .name = "prayPosition", .at = {30.4f, kFloor2, 10}, .yaw = 90});
    scene.Point(
        {.id = "NunRitualPrayPosition", .name = "ritualPrayPosition", .at = {30.4f, kFloor2, 10}, .yaw = 90});
    // the difficulty's reach over the camera and her sight
    // the thick fog of the hard difficulty rides on the game camera, off until the manager says
    for (ordered_json& object : scene.objects_) {
        if (object["id"] != "main_camera") continue;
        ordered_json fog = {{"type", "FogEffect"},
                            {"fields", {{"fogColor", V(0.01f, 0.012f, 0.02f)}, {"fogDensity", 0.16}}}};
        fog["enabled"] = false;
        object["components"].push_back(std::move(fog));
    }
    scene.Add(
        {.id = "DifficultyManager", .name = "DifficultyManager"},
        {{{"type", "DifficultyManager"},
          {"fields", {{"mainCamera", {{"object", "main_camera"}}}, {"fog", {{"object", "main_camera"}}}}}}});
    ordered_json& nun = scene.Instance(
        {.id = "Nun", .name = "Nun", .at = {23.5f, kFloor2 + kStandingCentre, 14}, .yaw = 180}, "nun");
    nun["overrides"] = {{"nun",
                         {{"components",
                           {{"ZombieBehaviour",
                             {{"prayPosition", {{"object", "NunPrayPosition"}}},
                              {"ritualPrayPosition", {{"object", "NunRitualPrayPosition"}}}}}}}}}};
}

}  // namespace schoolgen
