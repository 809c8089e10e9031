#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/Nun.h"

// The Nun's clips: her walk and run, her idles, crawling, the attacks, looking round, opening a
// door, kneeling at prayer and the last scene's.
namespace schoolgen {
namespace {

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

enum class Turn { Pitch, Yaw, Roll };

// A swing about one axis from `base` out to either side by `amplitude` over the period, back where
// it started; `phase` (a part of the period) shifts it.
struct Sway {
    float period;
    float amplitude;
    float phase = 0;
    Turn about = Turn::Pitch;
    float base = 0;
};

std::vector<Key> Swing(const Sway& s) {
    std::vector<Key> keys;
    for (int i = 0; i <= 4; ++i) {
        const float t = s.period * static_cast<float>(i) / 4.0f;
        const float v =
            s.base + s.amplitude * std::sin(6.2831853f * (static_cast<float>(i) / 4.0f + s.phase));
        keys.push_back(
            {t, s.about == Turn::Pitch ? v : 0, s.about == Turn::Yaw ? v : 0, s.about == Turn::Roll ? v : 0});
    }
    return keys;
}

// Walking and running: the legs swing from the hips, the shins follow a quarter behind, the arms
// swing against the legs, and she leans into it.
struct Stride {
    float period;
    float legs, arms;  // degrees either side
    float lean;
};

Clip Gait(const Stride& stride) {
    const float period = stride.period, legs = stride.legs, arms = stride.arms, lean = stride.lean;
    Clip c(period, "Loop");
    c.Rotate("Thigh_L", Swing({.period = period, .amplitude = legs}))
        .Rotate("Thigh_R", Swing({.period = period, .amplitude = legs, .phase = 0.5f}));
    c.Rotate("Shin_L",
             Swing({.period = period, .amplitude = legs * 0.6f, .phase = 0.25f, .base = legs * 0.6f}));
    c.Rotate("Shin_R",
             Swing({.period = period, .amplitude = legs * 0.6f, .phase = 0.75f, .base = legs * 0.6f}));
    c.Rotate("UpperArm_L", Swing({.period = period, .amplitude = arms, .phase = 0.5f}))
        .Rotate("UpperArm_R", Swing({.period = period, .amplitude = arms}));
    c.Rotate("Spine", {{0, lean, 0, 0}, {period, lean, 0, 0}});
    c.Event(period * 0.25f, "Step").Event(period * 0.75f, "Step");
    return c;
}

// Standing: she sways a little and turns her head to one side and back.
struct Stand {
    float period;
    float sway;      // degrees of roll
    float headTurn;  // degrees
};

Clip Idle(const Stand& stand) {
    const float period = stand.period, sway = stand.sway, headTurn = stand.headTurn;
    Clip c(period, "Loop");
    c.Rotate("Spine", Swing({.period = period, .amplitude = sway, .about = Turn::Roll}));
    c.Rotate("Head", {{0, 0, 0, 0}, {period * 0.5f, 4, headTurn, 0}, {period, 0, 0, 0}});
    c.Rotate("UpperArm_L", {{0, 0, 0, -4}, {period, 0, 0, -4}})
        .Rotate("UpperArm_R", {{0, 0, 0, 4}, {period, 0, 0, 4}});
    return c;
}

// Crawling: the body lies forward, the arms pull and the legs push, as far as `amount` of a full
// stroke.
struct Crawling {
    float period;
    float amount;
    const char* wrap = "Loop";
};

Clip Crawl(const Crawling& crawling) {
    const float period = crawling.period, amount = crawling.amount;
    Clip c(period, crawling.wrap);
    c.Rotate("Hips", {{0, 75, 0, 0}, {period, 75, 0, 0}});
    c.Move("Hips", {{0, 0, 0.45f, 0}, {period, 0, 0.45f, 0}});
    c.Rotate("UpperArm_L", Swing({.period = period, .amplitude = 35 * amount, .base = -150}))
        .Rotate("UpperArm_R",
                Swing({.period = period, .amplitude = 35 * amount, .phase = 0.5f, .base = -150}));
    c.Rotate("Thigh_L", Swing({.period = period, .amplitude = 20 * amount, .phase = 0.5f, .base = -20}))
        .Rotate("Thigh_R", Swing({.period = period, .amplitude = 20 * amount, .base = -20}));
    c.Rotate("Shin_L", {{0, 70, 0, 0}, {period, 70, 0, 0}})
        .Rotate("Shin_R", {{0, 70, 0, 0}, {period, 70, 0, 0}});
    c.Rotate("Head", {{0, -60, 0, 0}, {period, -60, 0, 0}});
    return c;
}

// Kneeling at prayer: going down onto her knees (`settle`), or staying there, her head bowing.
struct Kneeling {
    float length;
    bool settle;
};

Clip Kneel(const Kneeling& kneeling) {
    const float length = kneeling.length;
    const bool settle = kneeling.settle;
    Clip c(length, settle ? "ClampForever" : "Loop");
    const float start = settle ? 0.0f : 1.0f;
    auto pose = [&](const char* bone, const Vec3 turn) {
        c.Rotate(bone,
                 {{0, turn.x * start, turn.y * start, turn.z * start}, {length, turn.x, turn.y, turn.z}});
    };
    pose("Thigh_L", {-85, 0, 0});
    pose("Thigh_R", {-85, 0, 0});
    pose("Shin_L", {95, 0, 0});
    pose("Shin_R", {95, 0, 0});
    pose("UpperArm_L", {-60, 0, 25});
    pose("UpperArm_R", {-60, 0, -25});
    pose("Forearm_L", {-50, 0, 0});
    pose("Forearm_R", {-50, 0, 0});
    c.Move("Hips", {{0, 0, settle ? 1.0f : 0.55f, 0}, {length, 0, 0.55f, 0}});
    if (!settle) c.Rotate("Head", {{0, 20, 0, 0}, {length * 0.5f, 28, 0, 0}, {length, 20, 0, 0}});
    return c;
}

std::map<std::string, Clip> Clips() {
    std::map<std::string, Clip> clips;
    clips.emplace("idle1", Idle({.period = 3.0f, .sway = 2, .headTurn = 10}));
    clips.emplace("idle2", Idle({.period = 2.4f, .sway = 3, .headTurn = -25}));
    clips.emplace("idle3", Idle({.period = 3.6f, .sway = 1.5f, .headTurn = 35}));
    clips.emplace("walk", Gait({.period = 1.3f, .legs = 22, .arms = 12, .lean = 4}));
    clips.emplace("run", Gait({.period = 0.75f, .legs = 38, .arms = 30, .lean = 12}));
    clips.emplace("crawl", Crawl({.period = 1.4f, .amount = 1}));
    clips.emplace("crawl_idle", Crawl({.period = 2.0f, .amount = 0.1f}));
    Clip attack(1.3f, "Once");
    attack.Rotate("UpperArm_R", {{0, 0, 0, 0}, {0.45f, -170, 0, -10}, {0.7f, -40, 0, 0}, {1.3f, 0, 0, 0}});
    attack.Rotate("Forearm_R", {{0, 0, 0, 0}, {0.45f, -40, 0, 0}, {0.7f, 0, 0, 0}, {1.3f, 0, 0, 0}});
    attack.Rotate("Spine", {{0, 0, 0, 0}, {0.45f, -8, 0, 0}, {0.7f, 18, 0, 0}, {1.3f, 0, 0, 0}});
    attack.Event(0.68f, "Smash").Event(0.7f, "CameraSmash");
    const Vec3 face = kFaceLightOnFace, away = kFaceLightAway;
    attack.Move(
        "FaceLight",
        {{0, face.x, face.y, face.z}, {1.28f, face.x, face.y, face.z}, {1.3f, away.x, away.y, away.z}});
    clips.emplace("attack", attack);
    Clip crawlAttack = Crawl({.period = 1.0f, .amount = 0, .wrap = "Once"});
    crawlAttack.Rotate("UpperArm_R",
                       {{0, -150, 0, 0}, {0.35f, -175, 0, 30}, {0.55f, -110, 0, -20}, {1.0f, -150, 0, 0}});
    crawlAttack.Event(0.55f, "Smash").Event(0.55f, "HitPlayerCrawling");
    clips.emplace("crawl_attack", crawlAttack);
    Clip look(3.2f, "Once");
    look.Rotate("Neck",
                {{0, 0, 0, 0}, {0.8f, 0, -50, 0}, {1.6f, 0, -50, 0}, {2.4f, 0, 50, 0}, {3.2f, 0, 0, 0}});
    look.Rotate("Spine", {{0, 0, 0, 0}, {0.8f, 0, -15, 0}, {2.4f, 0, 15, 0}, {3.2f, 0, 0, 0}});
    clips.emplace("look_around", look);
    // She pushes a door open in half a second, so that her walk through and the pull behind her fit
    // within the door routine's five seconds; a locked door's rattle ("open_inside") keeps its second.
    for (const bool inside : {false, true}) {
        const float t = inside ? 1.0f : 0.5f;
        Clip open(t, "Once");
        const char* arm = inside ? "UpperArm_L" : "UpperArm_R";
        open.Rotate(arm, {{0, 0, 0, 0},
                          {0.35f * t, -80, 0, 0},
                          {0.6f * t, -75, inside ? -25.0f : 25.0f, 0},
                          {t, 0, 0, 0}});
        open.Rotate("Spine", {{0, 0, 0, 0}, {0.4f * t, 8, 0, 0}, {t, 0, 0, 0}});
        open.Event(0.1f * t, "DoStop").Event(0.9f * t, "DoContinue");
        clips.emplace(inside ? "open_inside" : "open", open);
    }
    clips.emplace("start_pray", Kneel({.length = 1.5f, .settle = true}));
    clips.emplace("idle_pray", Kneel({.length = 2.5f, .settle = false}));
    Clip final1(4.0f, "ClampForever");
    final1.Rotate("Head", {{0, 0, 0, 0}, {1.5f, 0, 35, 10}, {2.5f, 10, 0, 0}, {4.0f, 15, 0, 0}});
    final1.Rotate("UpperArm_R", {{0, 0, 0, 0}, {2.5f, 0, 0, 0}, {3.2f, -165, 0, 0}, {4.0f, -165, 0, 0}});
    final1.Event(3.2f, "Step");
    clips.emplace("final1", final1);
    return clips;
}

}  // namespace

std::map<std::string, ordered_json> NunClips() {
    std::map<std::string, ordered_json> files;
    for (const auto& [name, clip] : Clips())
        files[name] = clip.json();
    return files;
}

}  // namespace schoolgen
