#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The look rig (the look, its animated camera mount, the camera and the hand point), the points of
// the fall and of the final camera flight, and the head-up display: a landscape phone layout on a
// 1920 x 1080 reference that scales with the screen's height, the walking stick under the left
// thumb and the buttons in an arc under the right one.
namespace schoolgen {
namespace {

// the rig

constexpr float kEyesY = 1.3f;                  // the child's eyes when it stands at the spawn point
constexpr float kHoleX = 19.5f, kHoleZ = 8.5f;  // the hole in the upper floor's hole room

ordered_json* FindComponent(ordered_json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (ordered_json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

const char* const kCameraClips[] = {"Step", "Camera_Idle", "die", "die_crawl", "dieHole"};

std::string CameraClipFile(const std::string& clip) {
    return "clips/camera_" + clip + ".json";
}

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

// the head-up display

ordered_json Rect(const float ax, const float ay, const float x, const float y, const float w,
                  const float h) {
    return Component("UiRect", {{"anchorMin", {ax, ay}},
                                {"anchorMax", {ax, ay}},
                                {"anchoredPosition", {x, y}},
                                {"sizeDelta", {w, h}}});
}

ordered_json Stretch() {
    return Component("UiRect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
}

ordered_json Color(const float r, const float g, const float b, const float a) {
    return {r, g, b, a};
}

ordered_json Image(ordered_json color, const bool circle = false, const bool touches = false) {
    ordered_json fields = {{"color", std::move(color)}, {"raycastTarget", touches}};
    if (circle) fields["shape"] = "Circle";
    return Component("Image", fields);
}

ordered_json Label(const std::string& text, const float size, ordered_json color, const bool bold = false) {
    ordered_json fields = {{"text", text}, {"fontSize", size}, {"color", std::move(color)}};
    if (bold) fields["font"] = "DejaVuSans-Bold.ttf";
    return Component("Text", fields);
}

ordered_json Localized(const std::string& term) {
    return term.empty() ? Component("LocalizedText") : Component("LocalizedText", {{"term", term}});
}

ordered_json Click(const std::string& message) {
    return Component("Button", {{"onClick", {{"object", "hud"}, {"message", message}}}});
}

// An interface object: its rectangle first, then its pictures and widgets.
ordered_json& Ui(Scene& scene, const std::string& id, const std::string& name, const std::string& parent,
                 std::vector<ordered_json> components, const bool active = true) {
    ordered_json& o = scene.Add({.id = id, .name = name, .parent = parent});
    o.erase("transform");
    if (!active) o["active"] = false;
    for (ordered_json& c : components)
        o["components"].push_back(std::move(c));
    return o;
}

const ordered_json kGlyph = Color(0.96f, 0.94f, 0.88f, 0.95f);
const ordered_json kRing = Color(1, 1, 1, 0.32f);
const ordered_json kDisc = Color(0.06f, 0.06f, 0.08f, 0.62f);

// A round thumb button: a pale ring that takes the touch and a dark disc inside it.
void RoundButton(Scene& scene, const std::string& id, const std::string& name, const float x, const float y,
                 const float size, const std::string& message, const bool active) {
    std::vector<ordered_json> parts = {Rect(1, 1, x, y, size, size), Image(kRing, true, true)};
    if (!message.empty())
        parts.push_back(Click(message));
    else
        parts.push_back(Component("Button"));
    Ui(scene, id, name, "hud", std::move(parts), active);
    const float inner = size - 14;
    Ui(scene, id + "_disc", "Disc", id, {Rect(0.5f, 0.5f, 0, 0, inner, inner), Image(kDisc, true)});
}

void Glyph(Scene& scene, const std::string& id, const std::string& parent, const std::string& glyph,
           const float size, const float y = 0) {
    Ui(scene, id, "Glyph", parent,
       {Rect(0.5f, 0.5f, 0, y, size * 1.6f, size * 1.4f), Label(glyph, size, kGlyph)});
}

// A little person: head, body, arms and legs. Crouched, it is smaller and low under a ceiling.
void Figure(Scene& scene, const std::string& id, const std::string& parent, const bool standing,
            const bool active) {
    Ui(scene, id, standing ? "Standing" : "Crouching", parent, {Rect(0.5f, 0.5f, 0, 0, 120, 120)}, active);
    const float k = standing ? 1.0f : 0.62f;   // size
    const float dy = standing ? 0.0f : 18.0f;  // lowered
    const struct {
        const char* part;
        float x, y, w, h;
        bool round;
    } parts[] = {{"head", 0, -40, 24, 24, true},   {"body", 0, -7, 22, 38, false},
                 {"arm_l", -17, -9, 8, 32, false}, {"arm_r", 17, -9, 8, 32, false},
                 {"leg_l", -6, 30, 9, 34, false},  {"leg_r", 6, 30, 9, 34, false}};
    for (const auto& p : parts)
        Ui(scene, id + "_" + p.part, p.part, id,
           {Rect(0.5f, 0.5f, p.x * k, p.y * k + dy, p.w * k, p.h * k), Image(kGlyph, p.round)});
    if (!standing)
        Ui(scene, id + "_ceiling", "Low ceiling", id,
           {Rect(0.5f, 0.5f, 0, -22, 84, 8), Image(Color(1, 1, 1, 0.55f))});
}

void Controls(Scene& scene) {
    // the look: the whole screen behind every control; drags that begin in its left third are left
    // to the walking stick
    Ui(scene, "hud_look", "Look area", "hud",
       {Stretch(), Image(Color(0, 0, 0, 0), false, true), Component("DragArea"), Component("DragZone")});

    // blood on the lens, faded in as a group: splashes of the painted splatter at the screen's edges,
    // each its own size and turn, the runs of the upper ones still hanging down
    Ui(scene, "hud_blood", "Blood", "hud", {Stretch(), Component("CanvasGroup", {{"alpha", 0}})}, false);
    Ui(scene, "hud_blood_tint", "Tint", "hud_blood", {Stretch(), Image(Color(0.45f, 0, 0, 0.22f))});
    const struct {
        float x, y, size, turn;
    } splats[] = {{90, 110, 560, -18},  {1840, 150, 500, 24}, {180, 980, 470, 8},   {1770, 950, 640, -30},
                  {960, -30, 380, 170}, {40, 560, 300, 35},   {1890, 620, 340, -12}};
    int number = 0;
    for (const auto& splat : splats) {
        ordered_json& image = Ui(scene, "hud_blood_" + std::to_string(++number), "Splat", "hud_blood",
                                 {Rect(0, 0, splat.x, splat.y, splat.size, splat.size),
                                  Component("Image", {{"color", Color(1, 1, 1, 0.92f)},
                                                      {"raycastTarget", false},
                                                      {"sprite", "textures/blood_splatter.png"}})});
        image["transform"] = {{"rotation", Vec(0, 0, splat.turn)}};
    }

    // the centre point, its in-reach ring, and under the ring the name of what is in front, which
    // goes with the ring when nothing usable is in reach
    Ui(scene, "hud_center_point", "Centre point", "hud",
       {Rect(0.5f, 0.5f, 0, 0, 12, 12), Image(Color(1, 1, 1, 0.85f), true)});
    Ui(scene, "hud_interaction", "In reach", "hud",
       {Rect(0.5f, 0.5f, 0, 0, 46, 46), Image(Color(1, 0.93f, 0.7f, 0.45f), true)}, false);
    Ui(scene, "hud_item_name", "Item name", "hud_interaction",
       {Rect(0.5f, 0.5f, 0, 78, 1000, 64), Label("", 40, Color(0.97f, 0.95f, 0.88f, 1)), Localized("")});

    // the message line and the doll's count-down
    Ui(scene, "hud_message", "Message", "hud",
       {Rect(0.5f, 0, 0, 140, 1560, 112), Image(Color(0.02f, 0.02f, 0.03f, 0.55f))}, false);
    Ui(scene, "hud_message_text", "Text", "hud_message",
       {Rect(0.5f, 0.5f, 0, 0, 1500, 104), Label("", 42, Color(0.97f, 0.95f, 0.88f, 1)), Localized("")});
    Ui(scene, "hud_countdown", "Count-down", "hud",
       {Rect(0.5f, 0, 0, 300, 360, 170), Label("60", 128, Color(0.95f, 0.32f, 0.26f, 1), true)}, false);

    // the walking stick under the left thumb
    Ui(scene, "hud_joystick", "Joystick", "hud",
       {Rect(0, 1, 270, -270, 360, 360), Image(Color(1, 1, 1, 0.18f), true, true),
        Component("Joystick", {{"radius", 125}, {"knob", ObjectRef("hud_joystick_knob")}})});
    Ui(scene, "hud_joystick_knob", "Knob", "hud_joystick",
       {Rect(0.5f, 0.5f, 0, 0, 150, 150), Image(Color(1, 1, 1, 0.5f), true)});

    // the right thumb's arc: the action button in the corner, the release button above it, clear of
    // the held object in the lower right of the view, and the rest around them
    RoundButton(scene, "hud_action", "Action button", -250, -250, 250, "OnClickAction", false);
    Ui(scene, "hud_action_caption", "Caption", "hud_action",
       {Rect(0.5f, 0.5f, 0, 0, 220, 120), Label("", 40, kGlyph, true), Localized("action_use")});
    RoundButton(scene, "hud_release", "Release button", -210, -550, 170, "OnClickRelease", false);
    Glyph(scene, "hud_release_glyph", "hud_release", "\u21E9", 84, 4);
    RoundButton(scene, "hud_standup", "Stand up button", -520, -450, 170, "OnClickStandUp", true);
    Figure(scene, "hud_standup_sprite", "hud_standup", true, true);
    Figure(scene, "hud_crawl_sprite", "hud_standup", false, false);
    RoundButton(scene, "hud_fasthide", "Fast hide button", -540, -170, 170, "OnClickFastHidding", false);
    Ui(scene, "hud_fasthide_bed", "Bed", "hud_fasthide", {Rect(0.5f, 0.5f, 0, -14, 96, 16), Image(kGlyph)});
    Ui(scene, "hud_fasthide_leg_l", "Leg", "hud_fasthide",
       {Rect(0.5f, 0.5f, -42, 10, 10, 34), Image(kGlyph)});
    Ui(scene, "hud_fasthide_leg_r", "Leg", "hud_fasthide", {Rect(0.5f, 0.5f, 42, 10, 10, 34), Image(kGlyph)});
    Ui(scene, "hud_fasthide_child", "Child", "hud_fasthide",
       {Rect(0.5f, 0.5f, 0, 16, 26, 26), Image(Color(1, 0.85f, 0.55f, 0.95f), true)});
    RoundButton(scene, "hud_doll", "Use doll button", -800, -170, 160, "OnClickUseDoll", false);
    Glyph(scene, "hud_doll_glyph", "hud_doll", "\u265F", 84, 2);
    Ui(scene, "hud_doll_overlay", "Not usable", "hud_doll",
       {Rect(0.5f, 0.5f, 0, 0, 146, 146), Image(Color(0.05f, 0.05f, 0.06f, 0.7f), true)});
    Glyph(scene, "hud_doll_overlay_cross", "hud_doll_overlay", "\u2715", 64);

    // the pause button, top right, away from the thumbs' play
    Ui(scene, "hud_pause", "Pause button", "hud",
       {Rect(1, 0, -110, 110, 120, 120), Image(kRing, true, true), Component("Button")});
    Ui(scene, "hud_pause_disc", "Disc", "hud_pause", {Rect(0.5f, 0.5f, 0, 0, 106, 106), Image(kDisc, true)});
    Ui(scene, "hud_pause_bar_l", "Bar", "hud_pause", {Rect(0.5f, 0.5f, -13, 0, 14, 46), Image(kGlyph)});
    Ui(scene, "hud_pause_bar_r", "Bar", "hud_pause", {Rect(0.5f, 0.5f, 13, 0, 14, 46), Image(kGlyph)});

    // the look's sensitivity: it belongs to the pause panel, which sits in the middle of the screen
    Ui(scene, "hud_sensitivity", "Sensitivity slider", "hud",
       {Rect(0.5f, 0.5f, 0, 120, 720, 44), Image(Color(0.16f, 0.16f, 0.18f, 0.9f), false, true),
        Component("Slider", {{"minValue", 2},
                             {"maxValue", 30},
                             {"value", 10},
                             {"fillRect", ObjectRef("hud_sensitivity_fill")},
                             {"handleRect", ObjectRef("hud_sensitivity_handle")},
                             {"onValueChanged", {{"object", "hud"}, {"message", "OnSensivityChanged"}}}})},
       false);
    Ui(scene, "hud_sensitivity_fill", "Fill", "hud_sensitivity",
       {Component(
            "UiRect",
            {{"anchorMin", {0, 0}}, {"anchorMax", {0.29f, 1}}, {"pivot", {0, 0.5f}}, {"sizeDelta", {0, 0}}}),
        Image(Color(0.78f, 0.55f, 0.22f, 1))});
    Ui(scene, "hud_sensitivity_handle", "Handle", "hud_sensitivity",
       {Component("UiRect",
                  {{"anchorMin", {0.29f, 0.5f}}, {"anchorMax", {0.29f, 0.5f}}, {"sizeDelta", {72, 72}}}),
        Image(Color(0.95f, 0.93f, 0.88f, 1), true)});
}

void MenuButton(Scene& scene, const std::string& id, const std::string& parent, const bool active) {
    Ui(scene, id, "Menu button", parent,
       {Rect(0.5f, 1, 0, -170, 440, 124), Image(Color(0.46f, 0.09f, 0.08f, 1), false, true),
        Click("OnClickMenu")},
       active);
    Ui(scene, id + "_label", "Label", id,
       {Stretch(), Label("Menu", 52, Color(1, 0.96f, 0.9f, 1), true), Localized("menu")});
}

void Panels(Scene& scene) {
    Ui(scene, "hud_black_screen", "Black screen", "hud", {Stretch(), Image(Color(0, 0, 0, 1), false, true)},
       false);

    Ui(scene, "hud_game_over", "Game over panel", "hud", {Stretch(), Image(Color(0, 0, 0, 0), false, true)},
       false);
    Ui(scene, "hud_game_over_title", "Title", "hud_game_over",
       {Rect(0.5f, 0.5f, 0, -90, 1600, 160), Label("", 110, Color(0.78f, 0.1f, 0.08f, 1), true),
        Localized("game_over")});
    Ui(scene, "hud_game_over_text", "Text", "hud_game_over",
       {Rect(0.5f, 0.5f, 0, 60, 1600, 100), Label("", 46, Color(0.88f, 0.85f, 0.8f, 1)),
        Localized("game_over_text")});
    MenuButton(scene, "hud_game_over_menu", "hud_game_over", true);

    Ui(scene, "hud_game_complete", "Game complete panel", "hud",
       {Stretch(), Image(Color(0, 0, 0, 0), false, true)}, false);
    Ui(scene, "hud_game_complete_title", "Title", "hud_game_complete",
       {Rect(0.5f, 0.5f, 0, -90, 1600, 160), Label("", 110, Color(0.95f, 0.85f, 0.55f, 1), true),
        Localized("game_complete")});
    Ui(scene, "hud_exit_text", "Exit text", "hud_game_complete",
       {Rect(0.5f, 0.5f, 0, 60, 1600, 100), Label("", 46, Color(0.88f, 0.85f, 0.8f, 1)),
        Localized("exit_text")},
       false);
    MenuButton(scene, "hud_game_complete_menu", "hud_game_complete", false);

    // the day panel, last so that it covers everything while it is opaque
    Ui(scene, "hud_new_day", "New day panel", "hud", {Stretch(), Image(Color(0, 0, 0, 1), false, true)});
    Ui(scene, "hud_day_label", "Day", "hud_new_day",
       {Rect(0.5f, 0.5f, 0, 0, 1400, 170), Label("", 104, Color(0.92f, 0.88f, 0.8f, 0), true),
        Localized("")});
}

void Hud(Scene& scene) {
    ordered_json& hud = scene.Add({.id = "hud", .name = "Head-up display"});
    hud.erase("transform");
    hud["components"].push_back(
        Component("Canvas", {{"referenceResolution", {1920, 1080}}, {"matchWidthOrHeight", 1}}));
    hud["components"].push_back(
        Component("GameUIController", {{"newDayPanel", ObjectRef("hud_new_day")},
                                       {"gameOverPanel", ObjectRef("hud_game_over")},
                                       {"gamecompletePanel", ObjectRef("hud_game_complete")},
                                       {"j", ObjectRef("hud_joystick")},
                                       {"txt", ObjectRef("hud_day_label")},
                                       {"blackScreen", ObjectRef("hud_black_screen")},
                                       {"exitTxt", ObjectRef("hud_exit_text")},
                                       {"gameComplete_menuButton", ObjectRef("hud_game_complete_menu")},
                                       {"slider", ObjectRef("hud_sensitivity")},
                                       {"actionButton", ObjectRef("hud_action")},
                                       {"centerPoint", ObjectRef("hud_center_point")},
                                       {"standupSprite", ObjectRef("hud_standup_sprite")},
                                       {"crawlSprite", ObjectRef("hud_crawl_sprite")},
                                       {"releaseButton", ObjectRef("hud_release")},
                                       {"fastHiddingUI", ObjectRef("hud_fasthide")},
                                       {"standupButton", ObjectRef("hud_standup")},
                                       {"pauseButton", ObjectRef("hud_pause")},
                                       {"joystickUI", ObjectRef("hud_joystick")},
                                       {"bloodDecals", ObjectRef("hud_blood")},
                                       {"interactionEnabledSprite", ObjectRef("hud_interaction")},
                                       {"startDollButton", ObjectRef("hud_doll")},
                                       {"countdownTxt", ObjectRef("hud_countdown")}}));
    hud["components"].push_back(
        Component("MessagesManager",
                  {{"label", ObjectRef("hud_message")}, {"messageLocalize", ObjectRef("hud_message_text")}}));
    Controls(scene);
    Panels(scene);
}

// The child's labels are the display's: its controller names them.
void WireChildLabels(Scene& scene) {
    ordered_json* player = scene.Find("Player");
    if (player == nullptr) return;
    ordered_json* controller = FindComponent(*player, "PlayerController");
    if (controller == nullptr) return;
    (*controller)["fields"]["touchingItemNameTxt"] = ObjectRef("hud_item_name");
    (*controller)["fields"]["actionNameTxt"] = ObjectRef("hud_action_caption");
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
        const Key k = value(t);
        keys.push_back({t, k.x, k.y, k.z});
    }
    return keys;
}

// a segment from `from` to `to` between two times, sampled, eased by `ease` over [0, 1]
template <typename F>
void Segment(std::vector<Key>& keys, const float t0, const float t1, const Key from, const Key to,
             const int count, F ease) {
    for (int i = 1; i <= count; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(count);
        const float e = ease(u);
        keys.push_back({t0 + (t1 - t0) * u, from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e,
                        from.z + (to.z - from.z) * e});
    }
}

float Falling(const float u) {
    return u * u;
}  // gravity: slow out of the hand, fast at the floor
float Linear(const float u) {
    return u;
}
float Settle(const float u) {
    return 1 - (1 - u) * (1 - u);
}

// a fixed, repeatable jitter in [-1, 1]
float Jitter(const int i, const int axis) {
    const float v = std::sin(static_cast<float>(i * 12.9898 + axis * 78.233)) * 43758.547f;
    return 2 * (v - std::floor(v)) - 1;
}

// The blow: a violent shake that dies down, then the body drops to its side and lands.
Clip Struck(const float shake, const float dropTo, const float sideways, const float roll,
            const float length) {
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
    const Key startP = {0, 0, 0, 0}, startR = {0, 0, 0, 0};
    position.push_back({shake, 0, 0, 0});
    rotation.push_back({shake, 0, 0, 0});
    const float impact = shake + 0.65f;
    const Key floorP = {0, sideways, dropTo, 0.12f}, floorR = {0, -14, 18, roll};
    Segment(position, shake, impact, startP, floorP, 8, Falling);
    Segment(rotation, shake, impact, startR, floorR, 8, Falling);
    const Key bounceP = {0, sideways * 1.04f, dropTo + 0.06f, 0.13f}, bounceR = {0, -11, 19, roll - 5};
    Segment(position, impact, impact + 0.12f, floorP, bounceP, 2, Settle);
    Segment(rotation, impact, impact + 0.12f, floorR, bounceR, 2, Settle);
    Segment(position, impact + 0.12f, impact + 0.28f, bounceP, floorP, 2, Falling);
    Segment(rotation, impact + 0.12f, impact + 0.28f, bounceR, {0, -15, 20, roll + 2}, 2, Falling);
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
        return Key{0, 0.012f * std::sin(kTau * phase), -0.03f * 0.5f * (1 - std::cos(2 * kTau * phase)), 0};
    }));
    step.Rotate(Sampled(kStep, 16, [](const float t) {
        const float phase = t / kStep;
        return Key{0, 0.5f * 0.5f * (1 - std::cos(2 * kTau * phase)), 0.4f * std::sin(kTau * phase),
                   0.9f * std::sin(kTau * phase)};
    }));
    clips.emplace("Step", step);

    // standing: slow breathing, the head rising and tipping back a little on each breath
    constexpr float kBreath = 4.0f;
    Clip idle(kBreath, "Loop");
    idle.Move(Sampled(kBreath, 16, [](const float t) {
        const float phase = t / kBreath;
        return Key{0, 0.003f * std::sin(kTau * phase + 1.1f), 0.007f * std::sin(kTau * phase), 0};
    }));
    idle.Rotate(Sampled(kBreath, 16, [](const float t) {
        const float phase = t / kBreath;
        return Key{0, -0.6f * std::sin(kTau * phase), 0.35f * std::sin(kTau * phase + 0.7f),
                   0.3f * std::sin(kTau * phase + 1.9f)};
    }));
    clips.emplace("Camera_Idle", idle);

    // struck standing: from the eyes' height to the floor; struck crouched: from low
    clips.emplace("die", Struck(0.8f, -1.08f, 0.35f, 78, 2.4f));
    clips.emplace("die_crawl", Struck(0.6f, -0.14f, 0.18f, 70, 2.0f));

    // the hole: a lurch over the edge, the drop with a forward tumble, the landing on the back, and
    // the end of the fall, which starts the next day
    constexpr float kDrop = kFloor2 + kEyesY - 0.15f;
    constexpr float kHoleLength = 2.8f;
    Clip hole(kHoleLength, "ClampForever");
    std::vector<Key> p = {{0, 0, 0, 0}}, r = {{0, 0, 0, 0}};
    const Key edgeP = {0, 0, -0.15f, 0.15f}, edgeR = {0, 28, 0, 4};
    Segment(p, 0, 0.25f, {0, 0, 0, 0}, edgeP, 3, Settle);
    Segment(r, 0, 0.25f, {0, 0, 0, 0}, edgeR, 3, Settle);
    const Key landP = {0, 0.2f, -kDrop, 0.45f}, landR = {0, 270, 12, 40};
    Segment(p, 0.25f, 1.05f, edgeP, landP, 10, Falling);
    Segment(r, 0.25f, 1.05f, edgeR, landR, 10, Linear);
    const Key bounceP = {0, 0.24f, -kDrop + 0.16f, 0.5f}, bounceR = {0, 262, 16, 55};
    Segment(p, 1.05f, 1.22f, landP, bounceP, 2, Settle);
    Segment(r, 1.05f, 1.22f, landR, bounceR, 2, Settle);
    const Key restP = {0, 0.26f, -kDrop, 0.52f}, restR = {0, 272, 18, 72};
    Segment(p, 1.22f, 1.42f, bounceP, restP, 2, Falling);
    Segment(r, 1.22f, 1.42f, bounceR, {0, 271, 18, 64}, 2, Falling);
    Segment(r, 1.42f, 1.75f, {0, 271, 18, 64}, restR, 3, Settle);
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
        return Key{0, 0.1f * e, 0.35f * e, -0.5f * e};
    }));
    c.Rotate(Sampled(kLength, 8, [](const float t) {
        const float e = t / kLength * (t / kLength) * (3 - 2 * t / kLength);
        return Key{0, -6 * e, 14 * e, 3 * e};
    }));
    return c;
}

}  // namespace

void AddRigAndHud(Scene& scene) {
    AddRig(scene);
    Hud(scene);
    WireChildLabels(scene);
}

}  // namespace schoolgen

namespace schoolgen {

std::map<std::string, ordered_json> RigFiles() {
    std::map<std::string, ordered_json> files;
    for (const auto& [name, clip] : CameraClips())
        files[CameraClipFile(name)] = clip.json();
    files["clips/camera_gameover_flight.json"] = GameOverFlight().json();
    return files;
}

}  // namespace schoolgen
