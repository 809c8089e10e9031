#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The look rig (the look, its animated camera mount, the camera and the hand point), the points of
// the fall and of the final camera flight, and the camera mount's clips.
namespace schoolgen {
namespace {

constexpr float kEyesY = 1.3f;  // the child's eyes when it stands at the spawn point

const char* const kCameraClips[] = {"Step", "Camera_Idle", "die", "die_crawl", "dieHole"};

std::string CameraClipFile(const std::string& clip) {
    return "clips/camera_" + clip + ".json";
}

// the camera mount's clips: curves of the mount itself, local to the look

using Key = ClipKey;

// The mount's clips move the mount itself.
class Clip : public ClipFile {
public:
    using ClipFile::ClipFile;
    Clip& Move(const std::vector<Key>& keys) {
        ClipFile::Move("", keys);
        return *this;
    }
    Clip& Rotate(const std::vector<Key>& keys) {
        ClipFile::Rotate("", keys);
        return *this;
    }
    Clip& Event(const float time, const char* function) {
        ClipFile::Event(time, function);
        return *this;
    }
};

constexpr float kTau = 6.2831853f;

// `count` + 1 keys from 0 to `length` of a value given as a function of time
template <typename F>
std::vector<Key> Sampled(const float length, const int count, F value) {
    std::vector<Key> keys;
    for (int i = 0; i <= count; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(count);
        const Vec3 v = value(t);
        keys.push_back({t, v.x, v.y, v.z});
    }
    return keys;
}

// the easings of a stretch over [0, 1]
float Falling(const float u) {  // gravity: slow out of the hand, fast at the floor
    return u * u;
}
float Linear(const float u) {
    return u;
}
float Settle(const float u) {
    return 1 - (1 - u) * (1 - u);
}

// A stretch of a curve: from one value to another between two times, eased, in `count` keys after
// the one it starts from.
struct Stretch {
    float start, stop;  // seconds
    Vec3 from, to;
    int count;
    float (*ease)(float);
};

void Segment(std::vector<Key>& keys, const Stretch& s) {
    for (int i = 1; i <= s.count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(s.count);
        const float e = s.ease(u);
        keys.push_back({s.start + (s.stop - s.start) * u, s.from.x + (s.to.x - s.from.x) * e,
                        s.from.y + (s.to.y - s.from.y) * e, s.from.z + (s.to.z - s.from.z) * e});
    }
}

// a fixed, repeatable jitter in [-1, 1]
float Jitter(const int i, const int axis) {
    const float v = std::sin(static_cast<float>(i * 12.9898 + axis * 78.233)) * 43758.547f;
    return 2 * (v - std::floor(v)) - 1;
}

// The blow: a violent shake that dies down, then the body drops to its side and lands.
struct Blow {
    float shake;     // seconds of shaking
    float dropTo;    // the head's height at the floor, from where it was
    float sideways;  // how far it falls to the side
    float roll;      // how far the view rolls as it falls
    float length;    // of the whole clip
};

Clip Struck(const Blow& blow) {
    const float shake = blow.shake, dropTo = blow.dropTo, sideways = blow.sideways, roll = blow.roll;
    const float length = blow.length;
    Clip c(length, "ClampForever");
    std::vector<Key> position = {{0, 0, 0, 0}}, rotation = {{0, 0, 0, 0}};
    const int jolts = static_cast<int>(shake / 0.05f);
    for (int i = 1; i < jolts; ++i) {
        const float t = 0.05f * static_cast<float>(i);
        const float strength = 1 - 0.5f * t / shake;
        position.push_back({t, 0.045f * strength * Jitter(i, 0), 0.035f * strength * Jitter(i, 1),
                            0.03f * strength * Jitter(i, 2)});
        rotation.push_back(
            {t, 9 * strength * Jitter(i, 3), 6 * strength * Jitter(i, 4), 8 * strength * Jitter(i, 5)});
    }
    const Vec3 startP = {0, 0, 0}, startR = {0, 0, 0};
    position.push_back({shake, 0, 0, 0});
    rotation.push_back({shake, 0, 0, 0});
    const float impact = shake + 0.65f;
    const Vec3 floorP = {sideways, dropTo, 0.12f}, floorR = {-14, 18, roll};
    Segment(position,
            {.start = shake, .stop = impact, .from = startP, .to = floorP, .count = 8, .ease = Falling});
    Segment(rotation,
            {.start = shake, .stop = impact, .from = startR, .to = floorR, .count = 8, .ease = Falling});
    const Vec3 bounceP = {sideways * 1.04f, dropTo + 0.06f, 0.13f}, bounceR = {-11, 19, roll - 5};
    Segment(
        position,
        {.start = impact, .stop = impact + 0.12f, .from = floorP, .to = bounceP, .count = 2, .ease = Settle});
    Segment(
        rotation,
        {.start = impact, .stop = impact + 0.12f, .from = floorR, .to = bounceR, .count = 2, .ease = Settle});
    Segment(position, {.start = impact + 0.12f,
                       .stop = impact + 0.28f,
                       .from = bounceP,
                       .to = floorP,
                       .count = 2,
                       .ease = Falling});
    Segment(rotation, {.start = impact + 0.12f,
                       .stop = impact + 0.28f,
                       .from = bounceR,
                       .to = {-15, 20, roll + 2},
                       .count = 2,
                       .ease = Falling});
    position.push_back({length, floorP.x, floorP.y, floorP.z});
    rotation.push_back({length, -15, 20, roll + 2});
    c.Move(position).Rotate(rotation);
    c.Event(impact, "PlayFallBody1").Event(impact + 0.28f, "PlayFallBody3").Event(length - 0.3f, "ThrowHat");
    return c;
}

std::map<std::string, Clip> CameraClips() {
    std::map<std::string, Clip> clips;

    // walking: the head dips at each footfall (two a cycle) and sways with a slight roll
    constexpr float kStep = 0.9f;
    Clip step(kStep, "Loop");
    step.Move(Sampled(kStep, 16, [](const float t) {
        const float phase = t / kStep;
        return Vec3{0.012f * std::sin(kTau * phase), -0.03f * 0.5f * (1 - std::cos(2 * kTau * phase)), 0};
    }));
    step.Rotate(Sampled(kStep, 16, [](const float t) {
        const float phase = t / kStep;
        return Vec3{0.5f * 0.5f * (1 - std::cos(2 * kTau * phase)), 0.4f * std::sin(kTau * phase),
                    0.9f * std::sin(kTau * phase)};
    }));
    clips.emplace("Step", step);

    // standing: slow breathing, the head rising and tipping back a little on each breath
    constexpr float kBreath = 4.0f;
    Clip idle(kBreath, "Loop");
    idle.Move(Sampled(kBreath, 16, [](const float t) {
        const float phase = t / kBreath;
        return Vec3{0.003f * std::sin(kTau * phase + 1.1f), 0.007f * std::sin(kTau * phase), 0};
    }));
    idle.Rotate(Sampled(kBreath, 16, [](const float t) {
        const float phase = t / kBreath;
        return Vec3{-0.6f * std::sin(kTau * phase), 0.35f * std::sin(kTau * phase + 0.7f),
                    0.3f * std::sin(kTau * phase + 1.9f)};
    }));
    clips.emplace("Camera_Idle", idle);

    // struck standing: from the eyes' height to the floor; struck crouched: from low
    clips.emplace("die",
                  Struck({.shake = 0.8f, .dropTo = -1.08f, .sideways = 0.35f, .roll = 78, .length = 2.4f}));
    clips.emplace("die_crawl",
                  Struck({.shake = 0.6f, .dropTo = -0.14f, .sideways = 0.18f, .roll = 70, .length = 2.0f}));

    // the hole: a lurch over the edge, the drop with a forward tumble, the landing on the back, and
    // the end of the fall, which starts the next day
    constexpr float kDrop = kFloor2 + kEyesY - 0.15f;
    constexpr float kHoleLength = 2.8f;
    Clip hole(kHoleLength, "ClampForever");
    std::vector<Key> p = {{0, 0, 0, 0}}, r = {{0, 0, 0, 0}};
    const Vec3 edgeP = {0, -0.15f, 0.15f}, edgeR = {28, 0, 4};
    Segment(p, {.start = 0, .stop = 0.25f, .from = {0, 0, 0}, .to = edgeP, .count = 3, .ease = Settle});
    Segment(r, {.start = 0, .stop = 0.25f, .from = {0, 0, 0}, .to = edgeR, .count = 3, .ease = Settle});
    const Vec3 landP = {0.2f, -kDrop, 0.45f}, landR = {270, 12, 40};
    Segment(p, {.start = 0.25f, .stop = 1.05f, .from = edgeP, .to = landP, .count = 10, .ease = Falling});
    Segment(r, {.start = 0.25f, .stop = 1.05f, .from = edgeR, .to = landR, .count = 10, .ease = Linear});
    const Vec3 bounceP = {0.24f, -kDrop + 0.16f, 0.5f}, bounceR = {262, 16, 55};
    Segment(p, {.start = 1.05f, .stop = 1.22f, .from = landP, .to = bounceP, .count = 2, .ease = Settle});
    Segment(r, {.start = 1.05f, .stop = 1.22f, .from = landR, .to = bounceR, .count = 2, .ease = Settle});
    const Vec3 restP = {0.26f, -kDrop, 0.52f}, restR = {272, 18, 72};
    Segment(p, {.start = 1.22f, .stop = 1.42f, .from = bounceP, .to = restP, .count = 2, .ease = Falling});
    Segment(
        r,
        {.start = 1.22f, .stop = 1.42f, .from = bounceR, .to = {271, 18, 64}, .count = 2, .ease = Falling});
    Segment(r,
            {.start = 1.42f, .stop = 1.75f, .from = {271, 18, 64}, .to = restR, .count = 3, .ease = Settle});
    p.push_back({kHoleLength, restP.x, restP.y, restP.z});
    r.push_back({kHoleLength, restR.x, restR.y, restR.z});
    hole.Move(p).Rotate(r);
    hole.Event(1.05f, "PlayFallBody1").Event(1.42f, "PlayFallBody2").Event(1.75f, "PlayFallBody3");
    hole.Event(2.3f, "ThrowHat").Event(kHoleLength - 0.05f, "OnFinishFall");
    clips.emplace("dieHole", hole);
    return clips;
}

// the final flight: a slow rise and turn over the child on the ritual room's floor
Clip GameOverFlight() {
    constexpr float kLength = 8;
    Clip c(kLength, "ClampForever");
    c.Move(Sampled(kLength, 8, [](const float t) {
        const float e = t / kLength * (t / kLength) * (3 - 2 * t / kLength);
        return Vec3{0.1f * e, 0.35f * e, -0.5f * e};
    }));
    c.Rotate(Sampled(kLength, 8, [](const float t) {
        const float e = t / kLength * (t / kLength) * (3 - 2 * t / kLength);
        return Vec3{-6 * e, 14 * e, 3 * e};
    }));
    return c;
}

}  // namespace

void AddRig(Scene& scene) {
    ordered_json& look =
        scene.Add({.id = "look", .name = "Look", .at = {kSpawnX, kEyesY, kSpawnZ}, .yaw = kSpawnYaw});
    ordered_json lookFields = {{"itemPosition", ObjectRef("hand_point")},
                               {"gameOverAnim", ObjectRef("gameover_camera")},
                               {"offset", Vec(0, 0, 0)},
                               {"bumperRayOffset", Vec(0, 0.05f, 0)},
                               {"camTransform", ObjectRef("look")},
                               {"desiredX", kSpawnYaw}};
    if (scene.Find("Player") != nullptr) lookFields["player"] = ObjectRef("Player");
    look["components"].push_back(Component("SimpleSmoothMouseLook", lookFields));

    ordered_json& mount = scene.Add({.id = "camera_mount", .name = "Camera mount", .parent = "look"});
    ordered_json clips = ordered_json::array();
    for (const char* clip : kCameraClips)
        clips.push_back({{"name", clip}, {"file", CameraClipFile(clip)}});
    mount["components"].push_back(Component("Animation", {{"clips", clips}, {"clip", "Camera_Idle"}}));
    mount["components"].push_back(
        Component("CameraMoveAnimation",
                  {{"anim", ObjectRef("camera_mount")}, {"fallPosition", ObjectRef("fall_position")}}));

    // the camera itself is the school's: it hangs under the mount
    if (ordered_json* camera = scene.Find("main_camera")) {
        (*camera)["parent"] = "camera_mount";
        (*camera)["transform"] = {{"position", Vec(0, 0, 0)}};
        // the ears of the game: what plays in the school is heard from here, near or far
        (*camera)["components"].push_back(Component("AudioListener"));
    }
    // A held object shrinks to 0.15 of its size, so the hand is that much nearer the eye: the object
    // looks its own size 0.6 m away, low on the right, and never reaches into a wall.
    constexpr float kHeld = 0.15f;
    scene.Add({.id = "hand_point",
               .name = "itemPosition",
               .at = {0.3f * kHeld, -0.3f * kHeld, 0.62f * kHeld},
               .parent = "main_camera"});

    // the fall into the hole starts level over its middle
    scene.Add({.id = "fall_position", .name = "fallPosition", .at = {kHoleX, kFloor2 + kEyesY, kHoleZ}});

    // the final flight over the ritual room's floor, where the child lies
    ordered_json& flight = scene.Add(
        {.id = "gameover_camera", .name = "Game-over camera", .at = {kLyingX, kFloor2 + 0.3f, kLyingZ}},
        {Component("Animation",
                   {{"clips", ordered_json::array({{{"name", "gameover_flight"},
                                                    {"file", "clips/camera_gameover_flight.json"}}})},
                    {"clip", "gameover_flight"}})});
    flight["active"] = false;
}

std::map<std::string, ordered_json> RigFiles() {
    std::map<std::string, ordered_json> files;
    for (const auto& [name, clip] : CameraClips())
        files[CameraClipFile(name)] = clip.json();
    files["clips/camera_gameover_flight.json"] = GameOverFlight().json();
    return files;
}

}  // namespace schoolgen
