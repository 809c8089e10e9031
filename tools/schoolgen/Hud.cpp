#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The head-up display: a landscape phone layout on a 1920 x 1080 reference that scales with the
// screen's height, the walking stick under the left thumb and the buttons in an arc under the right
// one.
namespace schoolgen {
namespace {

ordered_json* FindComponent(ordered_json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (ordered_json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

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

}  // namespace

void AddHud(Scene& scene) {
    Hud(scene);
    WireChildLabels(scene);
}

}  // namespace schoolgen
