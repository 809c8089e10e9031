/*
 * Builds the game's on-screen interface as objects in a Scene. AddHud first makes the canvas,
 * whose controllers refer to the parts by id, then adds the controls, end panels, captions and
 * pause window, and finally points the child's controller at three of the labels. Objects added
 * later lie over earlier ones, so the order of the calls is also the order of the layers.
 * References are plain ids, often written before the object they name is added, so an id has to be
 * changed in both places. Positions are reference pixels with y growing downwards, so controls
 * anchored at the bottom have negative y.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/menugen/Interface.h"
#include "tools/schoolgen/HudWidgets.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The head-up display: a landscape phone layout on a 1920 x 1080 reference that scales with the
// screen's height, the walking stick under the left thumb and the buttons in an arc under the right
// one.
namespace schoolgen {
namespace {

// Returns the first component of the given type, or null when there is none. The pointer leads
// into the object's own JSON, so it must not be kept across anything that adds to that object.
ordered_json* FindComponent(ordered_json& object, const std::string& type) {
    // Indexing a JSON object that is not const inserts a missing key, so without this test a mere
    // search would leave an empty "components" entry behind.
    if (!object.contains("components")) return nullptr;
    for (ordered_json& c : object["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// the look: the whole screen behind every control; drags that begin in its left third are left
// to the walking stick
void AddLookArea(Scene& scene) {
    // The image is fully transparent but marked for touches: it gives the drag components a
    // surface to receive them. It has to be added before the controls, or it would lie over them
    // and take their touches.
    Ui(scene, {.id = "hud_look",
               .name = "Look area",
               .parts = {Stretch(), Image({.color = Color(0, 0, 0, 0), .touches = true}),
                         Component("DragArea"), Component("DragZone")}});
}

// blood on the lens, faded in as a group: splashes of the painted splatter at the screen's edges,
// each its own size and turn, the runs of the upper ones still hanging down
void AddBloodOnTheLens(Scene& scene) {
    // The group starts both inactive and at alpha 0, so showing the blood takes two changes:
    // switching the object on and raising the alpha. The tint and the splashes are its children
    // and follow that one alpha.
    Ui(scene, {.id = "hud_blood",
               .name = "Blood",
               .parts = {Stretch(), Component("CanvasGroup", {{"alpha", 0}})},
               .active = false});
    Ui(scene, {.id = "hud_blood_tint",
               .name = "Tint",
               .parent = "hud_blood",
               .parts = {Stretch(), Image({.color = Color(0.45f, 0, 0, 0.22f)})}});
    // Positions are the splashes' centres, measured from the top left corner. The one at y -30
    // with a size of 380 reaches from -220 to 160, so just its lower 160 pixels are on the screen.
    const struct {
        Xy at;
        float size, turn;
    } splats[] = {{.at = {90, 110}, .size = 560, .turn = -18},  {.at = {1840, 150}, .size = 500, .turn = 24},
                  {.at = {180, 980}, .size = 470, .turn = 8},   {.at = {1770, 950}, .size = 640, .turn = -30},
                  {.at = {960, -30}, .size = 380, .turn = 170}, {.at = {40, 560}, .size = 300, .turn = 35},
                  {.at = {1890, 620}, .size = 340, .turn = -12}};
    int number = 0;
    for (const auto& splat : splats) {
        // Counting up before use gives hud_blood_1 to hud_blood_7. The image component is written
        // out here because it needs a sprite, and raycastTarget is off so that a splash over a
        // button does not swallow the touch.
        ordered_json& image = Ui(
            scene, {.id = "hud_blood_" + std::to_string(++number),
                    .name = "Splat",
                    .parent = "hud_blood",
                    .parts = {UiRect({.anchor = kTopLeft, .at = splat.at, .size = {splat.size, splat.size}}),
                              Component("Image", {{"color", Color(1, 1, 1, 0.92f)},
                                                  {"raycastTarget", false},
                                                  {"sprite", "textures/blood_splatter.png"}})}});
        // The turn goes into the object's transform, apart from its rectangle, and is made about z
        // so that the picture stays flat on the screen. The assignment replaces the whole
        // transform entry.
        image["transform"] = {{"rotation", Vec(0, 0, splat.turn)}};
    }
}

// Texts a player reads at arm's length on a phone stand at least 4 % of the screen's height (43
// reference pixels) on a dark backing that keeps them readable on any wall.
constexpr float kReadable = 50;
// A JSON value cannot be constexpr, so this one is built at program start; code that runs during
// the start-up of another source file must not rely on it.
const ordered_json kBacking = Color(0.02f, 0.02f, 0.03f, 0.68f);

// the centre point, its in-reach ring, and over the ring the name of what is in front on its
// plate (under it the plate would run into the stand-up button), which go with the ring when
// nothing usable is in reach
void AddCentrePoint(Scene& scene) {
    // Not a child of the ring below, so the point stays when the ring is switched off.
    Ui(scene,
       {.id = "hud_center_point",
        .name = "Centre point",
        .parts = {UiRect({.size = {12, 12}}), Image({.color = Color(1, 1, 1, 0.85f), .circle = true})}});
    Ui(scene,
       {.id = "hud_interaction",
        .name = "In reach",
        .parts = {UiRect({.size = {46, 46}}), Image({.color = Color(1, 0.93f, 0.7f, 0.45f), .circle = true})},
        .active = false});
    // The plate is centred 96 above the ring's centre and is 76 high, so its lower edge is at -58
    // while the ring's upper edge is at -23: 35 pixels stay free between them.
    Ui(scene, {.id = "hud_item_name_plate",
               .name = "Item name plate",
               .parent = "hud_interaction",
               .parts = {UiRect({.at = {0, -96}, .size = {880, 76}}), Image({.color = kBacking})}});
    // WireChildLabels hands this object to the child's controller as touchingItemNameTxt. At 860
    // wide it keeps 10 pixels of the plate free on either side.
    Ui(scene, {.id = "hud_item_name",
               .name = "Item name",
               .parent = "hud_item_name_plate",
               .parts = {UiRect({.size = {860, 72}}),
                         Label({.text = "", .size = kReadable, .color = Color(0.97f, 0.95f, 0.88f, 1)}),
                         Localized("")}});
}

// the message line, two lines of it on its backing, and the doll's count-down
void AddMessages(Scene& scene) {
    // The backing reaches from y 75 to 225 and the count-down below it from 245 to 415, so both
    // can be shown at once; a taller message would close that gap of 20.
    Ui(scene,
       {.id = "hud_message",
        .name = "Message",
        .parts = {UiRect({.anchor = kTop, .at = {0, 150}, .size = {1640, 150}}), Image({.color = kBacking})},
        .active = false});
    // MessagesManager gets the backing as its label and this child as messageLocalize. Two lines
    // at size 52 take at least 104 of the 140 pixels of height.
    Ui(scene, {.id = "hud_message_text",
               .name = "Text",
               .parent = "hud_message",
               .parts = {UiRect({.size = {1580, 140}}),
                         Label({.text = "", .size = kReadable + 2, .color = Color(0.97f, 0.95f, 0.88f, 1)}),
                         Localized("")}});
    Ui(scene,
       {.id = "hud_countdown",
        .name = "Count-down",
        .parts = {UiRect({.anchor = kTop, .at = {0, 330}, .size = {360, 170}}),
                  Label({.text = "60", .size = 128, .color = Color(0.95f, 0.32f, 0.26f, 1), .bold = true})},
        .active = false});
    // the logo a curious child earns on the first day by staring at the owl on the start room's
    // window sill (the "Epic" object)
    Ui(scene, {.id = "hud_epic_logo",
               .name = "Epic logo",
               .parts = {UiRect({.anchor = kTopRight, .at = {-180, 180}, .size = {240, 240}}),
                         Component("Image", {{"color", Color(1, 1, 1, 0.95f)},
                                             {"raycastTarget", false},
                                             {"sprite", "textures/logo.png"}})},
               .active = false});
}

// the walking stick under the left thumb
void AddJoystick(Scene& scene) {
    // The rectangle is placed by its centre, so a 360 ring at (270, -270) keeps 90 pixels from the
    // left and bottom edges.
    Ui(scene,
       {.id = "hud_joystick",
        .name = "Joystick",
        .parts = {UiRect({.anchor = kBottomLeft, .at = {270, -270}, .size = {360, 360}}),
                  Image({.color = Color(1, 1, 1, 0.18f), .circle = true, .touches = true}),
                  Component("Joystick", {{"radius", 125}, {"knob", ObjectRef("hud_joystick_knob")}})}});
    // Touches are marked on the ring and not here, so the knob is there to be seen while the ring
    // below it takes the finger. As a child of the ring it is placed relative to the ring's
    // centre.
    Ui(scene,
       {.id = "hud_joystick_knob",
        .name = "Knob",
        .parent = "hud_joystick",
        .parts = {UiRect({.size = {150, 150}}), Image({.color = Color(1, 1, 1, 0.5f), .circle = true})}});
}

// the right thumb's arc: the action button in the corner, the release button above it, clear of
// the held object in the lower right of the view, and the rest around them
void AddThumbButtons(Scene& scene) {
    // The buttons are spaced so that neighbouring circles stay apart. The fast hide button's
    // centre is about 301 from this one's, their radii add up to 125 + 85 = 210, and about 91
    // pixels remain; check this sum when a size or place changes. The message is a plain string,
    // so the compiler does not notice a misspelt one.
    AddRoundButton(scene, {.id = "hud_action",
                           .name = "Action button",
                           .at = {-250, -250},
                           .size = 250,
                           .message = "OnClickAction",
                           .active = false});
    // The button starts with the action_use term. WireChildLabels gives this object to the child's
    // controller as actionNameTxt, so its id must match the one used there.
    Ui(scene,
       {.id = "hud_action_caption",
        .name = "Caption",
        .parent = "hud_action",
        .parts = {UiRect({.size = {224, 130}}),
                  Label({.text = "", .size = 36, .color = kGlyph, .bold = true}), Localized("action_use")}});
    AddRoundButton(scene, {.id = "hud_release",
                           .name = "Release button",
                           .at = {-210, -550},
                           .size = 170,
                           .message = "OnClickRelease",
                           .active = false});
    // A downward arrow, made a child of the button so that it appears and goes with it.
    AddGlyph(scene,
             {.id = "hud_release_glyph", .parent = "hud_release", .glyph = "\u21E9", .size = 84, .y = 4});
    // The one round button here that is active from the start.
    AddRoundButton(scene, {.id = "hud_standup",
                           .name = "Stand up button",
                           .at = {-520, -450},
                           .size = 170,
                           .message = "OnClickStandUp",
                           .active = true});
    // Both figures sit on the same button, so exactly one should be active at a time. The standing
    // one starts active and the crawling one inactive, and GameUIController holds both, as
    // standupSprite and crawlSprite.
    AddFigure(scene, {.id = "hud_standup_sprite", .parent = "hud_standup", .standing = true, .active = true});
    AddFigure(scene, {.id = "hud_crawl_sprite", .parent = "hud_standup", .standing = false, .active = false});
    AddRoundButton(scene, {.id = "hud_fasthide",
                           .name = "Fast hide button",
                           .at = {-540, -170},
                           .size = 170,
                           .message = "OnClickFastHidding",
                           .active = false});
    // The picture on this button is put together from plain shapes. The bed slab covers y -22 to
    // -6, and the legs begin at -7, one pixel inside it, so that no gap shows between them.
    Ui(scene, {.id = "hud_fasthide_bed",
               .name = "Bed",
               .parent = "hud_fasthide",
               .parts = {UiRect({.at = {0, -14}, .size = {96, 16}}), Image({.color = kGlyph})}});
    // Centred at -42 and 10 wide, the leg's outer edge is at -47, just inside the slab's edge at
    // -48. The right leg mirrors it.
    Ui(scene, {.id = "hud_fasthide_leg_l",
               .name = "Leg",
               .parent = "hud_fasthide",
               .parts = {UiRect({.at = {-42, 10}, .size = {10, 34}}), Image({.color = kGlyph})}});
    Ui(scene, {.id = "hud_fasthide_leg_r",
               .name = "Leg",
               .parent = "hud_fasthide",
               .parts = {UiRect({.at = {42, 10}, .size = {10, 34}}), Image({.color = kGlyph})}});
    // The circle spans y 3 to 29, which puts it between the legs and 9 pixels below the slab, so
    // the child reads as lying under the bed.
    Ui(scene, {.id = "hud_fasthide_child",
               .name = "Child",
               .parent = "hud_fasthide",
               .parts = {UiRect({.at = {0, 16}, .size = {26, 26}}),
                         Image({.color = Color(1, 0.85f, 0.55f, 0.95f), .circle = true})}});
    AddRoundButton(scene, {.id = "hud_doll",
                           .name = "Use doll button",
                           .at = {-800, -170},
                           .size = 160,
                           .message = "OnClickUseDoll",
                           .active = false});
    AddGlyph(scene, {.id = "hud_doll_glyph", .parent = "hud_doll", .glyph = "\u265F", .size = 84, .y = 2});
    // Added after the pawn glyph so that the dark disc lies over it. At 146 on a 160 button it
    // leaves a rim of 7 pixels, and the cross is its child, so the two are shown and hidden
    // together.
    Ui(scene, {.id = "hud_doll_overlay",
               .name = "Not usable",
               .parent = "hud_doll",
               .parts = {UiRect({.size = {146, 146}}),
                         Image({.color = Color(0.05f, 0.05f, 0.06f, 0.7f), .circle = true})}});
    AddGlyph(scene,
             {.id = "hud_doll_overlay_cross", .parent = "hud_doll_overlay", .glyph = "\u2715", .size = 64});
}

// the pause button, top right, away from the thumbs' play
void AddPauseButton(Scene& scene) {
    // The button is three layers: this ring, which takes the touch and sends the message, a
    // smaller disc on it and the two bars. The disc and bars are not marked for touches.
    Ui(scene,
       {.id = "hud_pause",
        .name = "Pause button",
        .parts = {UiRect({.anchor = kTopRight, .at = {-120, 120}, .size = {uigen::kThumb, uigen::kThumb}}),
                  Image({.color = kRing, .circle = true, .touches = true}), Click("OnPaused")}});
    // The disc is 14 smaller across than the ring, which leaves a border of 7 pixels whatever
    // kThumb is.
    Ui(scene, {.id = "hud_pause_disc",
               .name = "Disc",
               .parent = "hud_pause",
               .parts = {UiRect({.size = {uigen::kThumb - 14, uigen::kThumb - 14}}),
                         Image({.color = kDisc, .circle = true})}});
    // The bars are 14 wide at -13 and 13, so they run from 6 to 20 on either side of the middle,
    // with 12 pixels between them.
    Ui(scene, {.id = "hud_pause_bar_l",
               .name = "Bar",
               .parent = "hud_pause",
               .parts = {UiRect({.at = {-13, 0}, .size = {14, 46}}), Image({.color = kGlyph})}});
    Ui(scene, {.id = "hud_pause_bar_r",
               .name = "Bar",
               .parent = "hud_pause",
               .parts = {UiRect({.at = {13, 0}, .size = {14, 46}}), Image({.color = kGlyph})}});
}

// the captions of what the child hears and cannot see, one a line at the left under the top, each
// on a shade of its own so that it reads over any wall
void AddCaptions(Scene& scene) {
    // The controller lists three lines by id and the loop below makes them; a fourth line needs a
    // change in both.
    Ui(scene,
       {.id = "hud_captions",
        .name = "Captions",
        .parts = {Component("CaptionsController", {{"lines",
                                                    {ObjectRef("hud_caption_1"), ObjectRef("hud_caption_2"),
                                                     ObjectRef("hud_caption_3")}}})}});
    // Lines are 74 high and 84 apart, at y 330, 414 and 498, so 10 pixels separate the shades. The
    // x is written as 60 + 400 because the rectangle is placed by its centre: half its width of
    // 800 is added to the wanted left edge of 60.
    for (int i = 0; i < 3; ++i) {
        const std::string id = "hud_caption_" + std::to_string(i + 1);
        Ui(scene, {.id = id,
                   .name = "Caption",
                   .parent = "hud_captions",
                   .parts = {UiRect({.anchor = kTopLeft,
                                     .at = {60 + 400, 330 + 84.0f * static_cast<float>(i)},
                                     .size = {800, 74}}),
                             Image({.color = Color(0, 0, 0, 0.55f)})},
                   .active = false});
        // The text is a child of its shade, and the controller refers to the shade, so switching a
        // line on or off takes both. Its width of 768 leaves 16 pixels at either end.
        Ui(scene, {.id = id + "_text",
                   .name = "Text",
                   .parent = id,
                   .parts = {UiRect({.size = {768, 74}}),
                             Component("Text", {{"text", ""},
                                                {"fontSize", 40},
                                                {"alignment", "MiddleLeft"},
                                                {"color", uigen::ToJson(uigen::palette::kBone)}}),
                             Localized("")}});
    }
}

// The look area must come first, to lie behind the rest, and the blood second, so that it stains
// the view but not the buttons added after it.
void Controls(Scene& scene) {
    AddLookArea(scene);
    AddBloodOnTheLens(scene);
    AddCentrePoint(scene);
    AddMessages(scene);
    AddJoystick(scene);
    AddThumbButtons(scene);
    AddPauseButton(scene);
}

// The button at the foot of an end panel that goes back to the menu.
struct MenuButton {
    std::string id;
    std::string parent;
    // Whether the button is there as soon as its panel is shown; if false, it has to be switched
    // on separately.
    bool active;
};

// The button hangs on the foot of its parent, 170 pixels up from the lower edge to its centre. The
// label is stretched over the button as its child and takes its id from it, so two buttons need
// different ids.
void AddMenuButton(Scene& scene, const MenuButton& b) {
    Ui(scene,
       {.id = b.id,
        .name = "Menu button",
        .parent = b.parent,
        .parts = {UiRect({.anchor = kBottom, .at = {0, -170}, .size = {480, uigen::kThumb}}),
                  Image({.color = Color(0.46f, 0.09f, 0.08f, 1), .touches = true}), Click("OnClickMenu")},
        .active = b.active});
    Ui(scene, {.id = b.id + "_label",
               .name = "Label",
               .parent = b.id,
               .parts = {Stretch(),
                         Label({.text = "Menu", .size = 52, .color = Color(1, 0.96f, 0.9f, 1), .bold = true}),
                         Localized("menu")}});
}

// A panel at the end of a game: a title over a line of text, and the button back to the menu.
struct EndPanel {
    std::string id;
    std::string name;
    std::string title;  // term
    ordered_json titleColor;
    // Given in full and not derived from the panel's id, because GameUIController refers to one of
    // these texts as hud_exit_text.
    std::string textId;
    std::string textName;
    std::string text;  // term
    // The starting state of the text inside the panel; the panel itself starts hidden either way.
    bool textShown;
    bool menuShown;
};

// The background is transparent but takes touches, which keeps them from the controls beneath
// while the panel is up. The title and text are placed from the middle: the title covers y -170 to
// -10 and the text 10 to 110.
void AddEndPanel(Scene& scene, const EndPanel& p) {
    Ui(scene, {.id = p.id,
               .name = p.name,
               .parts = {Stretch(), Image({.color = Color(0, 0, 0, 0), .touches = true})},
               .active = false});
    Ui(scene, {.id = p.id + "_title",
               .name = "Title",
               .parent = p.id,
               .parts = {UiRect({.at = {0, -90}, .size = {1600, 160}}),
                         Label({.text = "", .size = 110, .color = p.titleColor, .bold = true}),
                         Localized(p.title)}});
    Ui(scene,
       {.id = p.textId,
        .name = p.textName,
        .parent = p.id,
        .parts = {UiRect({.at = {0, 60}, .size = {1600, 100}}),
                  Label({.text = "", .size = 46, .color = Color(0.88f, 0.85f, 0.8f, 1)}), Localized(p.text)},
        .active = p.textShown});
    // The id built here is also a reference elsewhere: hud_game_complete becomes
    // hud_game_complete_menu, the id that GameUIController holds as gameComplete_menuButton.
    AddMenuButton(scene, {.id = p.id + "_menu", .parent = p.id, .active = p.menuShown});
}

void Panels(Scene& scene) {
    // Added before the end panels, whose own backgrounds are transparent, so that their titles can
    // stand on the black.
    Ui(scene, {.id = "hud_black_screen",
               .name = "Black screen",
               .parts = {Stretch(), Image({.color = Color(0, 0, 0, 1), .touches = true})},
               .active = false});
    AddEndPanel(scene, {.id = "hud_game_over",
                        .name = "Game over panel",
                        .title = "game_over",
                        .titleColor = Color(0.78f, 0.1f, 0.08f, 1),
                        .textId = "hud_game_over_text",
                        .textName = "Text",
                        .text = "game_over_text",
                        .textShown = true,
                        .menuShown = true});
    // The exit text and the menu button start hidden, so showing this panel brings up just the
    // title. GameUIController has a reference to both, as exitTxt and gameComplete_menuButton.
    AddEndPanel(scene, {.id = "hud_game_complete",
                        .name = "Game complete panel",
                        .title = "game_complete",
                        .titleColor = Color(0.95f, 0.85f, 0.55f, 1),
                        .textId = "hud_exit_text",
                        .textName = "Exit text",
                        .text = "exit_text",
                        .textShown = false,
                        .menuShown = false});

    // the day panel, last so that it covers everything while it is opaque
    Ui(scene, {.id = "hud_new_day",
               .name = "New day panel",
               .parts = {Stretch(), Image({.color = Color(0, 0, 0, 1), .touches = true})}});
    // The colour's alpha is 0, so the label cannot be seen until something raises it, even though
    // its panel is up.
    Ui(scene,
       {.id = "hud_day_label",
        .name = "Day",
        .parent = "hud_new_day",
        .parts = {UiRect({.size = {1400, 170}}),
                  Label({.text = "", .size = 104, .color = Color(0.92f, 0.88f, 0.8f, 0), .bold = true}),
                  Localized("")}});
}

// The display's windows are made of the menus' own pieces, in the display's canvas.
class HudObjects final : public uigen::Objects {
public:
    explicit HudObjects(Scene& scene) : scene_(scene) {}
    // Translates a call from the menu pieces into the display's Ui. An empty parent would make a
    // second root beside the canvas, so it is replaced by "hud". The components are taken by value
    // and moved on, which leaves the caller's own list alone.
    ordered_json& Add(const std::string& id, const std::string& name, const std::string& parent,
                      std::vector<ordered_json> components, const bool active) override {
        return Ui(scene_, {.id = id,
                           .name = name,
                           .parent = parent.empty() ? "hud" : parent,
                           .parts = std::move(components),
                           .active = active});
    }

private:
    // Borrowed, not owned: the scene has to outlive this object. AddPausePanel keeps it on the
    // stack for the length of one call.
    Scene& scene_;
};

// The pause: the day of the five, the look's sensitivity, and the ways on. Over everything, the day
// panel included, so that the game can pause from the background at any moment.
void AddPausePanel(Scene& scene) {
    HudObjects hud(scene);
    // Use the returned id as the parent of the contents, not the id passed in: AddWindow decides
    // which object they belong under.
    const std::string panel = uigen::AddWindow(hud, {.id = "hud_pause_panel",
                                                     .name = "Pause panel",
                                                     .parent = "hud",
                                                     .size = {1200, 960},
                                                     .titleTerm = "pause_title"});
    // Anchor and pivot are both at the top middle, so y is the distance down to the piece's upper
    // edge, not to its centre as in the controls above. This label covers 150 to 220 and the next
    // one 260 to 324.
    uigen::AddLabel(hud,
                    {.id = "hud_pause_day",
                     .name = "Day",
                     .parent = panel,
                     .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 150}, .size = {1000, 70}},
                     .text = {.size = 50, .color = uigen::palette::kDim, .font = uigen::fonts::kSerif}});
    uigen::AddLabel(hud,
                    {.id = "hud_sensitivity_title",
                     .name = "Sensitivity",
                     .parent = panel,
                     .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 260}, .size = {1000, 64}},
                     .text = {.term = "look_sensitivity", .size = 44, .alignment = "MiddleLeft"}});
    // The slider starts at y 330 and the next button at 540, so kThumb may be at most 210 before
    // they overlap. The starting value must lie between the limits: 10 is (10 - 2) / (30 - 2),
    // about 29 % of the way along.
    uigen::AddSlider(
        hud,
        {.id = "hud_sensitivity",
         .name = "Sensitivity slider",
         .parent = panel,
         .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 330}, .size = {1000, uigen::kThumb}},
         .minValue = 2,
         .maxValue = 30,
         .value = 10,
         .target = "hud",
         .message = "OnSensivityChanged"});
    // Target names the object that gets the message; "hud" is the canvas, which carries
    // GameUIController and PauseController. The button ends at 540 + 170 = 710, 30 above the next
    // one.
    uigen::AddButton(hud,
                     {.id = "hud_continue",
                      .name = "continue",
                      .parent = panel,
                      .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 540}, .size = {720, 170}},
                      .target = "hud",
                      .message = "OnContinue",
                      .caption = {.term = "continue", .size = 64, .font = uigen::fonts::kBold},
                      .look = uigen::ButtonLook::First});
    uigen::AddButton(
        hud,
        {.id = "hud_pause_menu",
         .name = "menu",
         .parent = panel,
         .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 740}, .size = {720, uigen::kThumb}},
         .target = "hud",
         .message = "BackToMenu",
         .caption = {.term = "menu", .size = 52, .font = uigen::fonts::kBold}});
}

void Hud(Scene& scene) {
    // The one object here with an explicitly empty parent, the root of the rest. With
    // matchWidthOrHeight at 1 the height alone sets the scale: a 2400 x 1080 screen has scale 1
    // and a canvas 2400 wide, so controls keep to the right edge by their anchor and not by an x
    // counted from the left.
    Ui(scene,
       {.id = "hud",
        .name = "Head-up display",
        .parent = "",
        .parts = {
            Component("Canvas", {{"referenceResolution", {1920, 1080}}, {"matchWidthOrHeight", 1}}),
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
                                           {"countdownTxt", ObjectRef("hud_countdown")}}),
            Component("MessagesManager", {{"label", ObjectRef("hud_message")},
                                          {"messageLocalize", ObjectRef("hud_message_text")}}),
            Component("PauseController", {{"panel", ObjectRef("hud_pause_panel")},
                                          {"dayTxt", ObjectRef("hud_pause_day", "LocalizedText")}})}});
    // The controls go in before the panels, so that the panels cover them and can take their
    // touches.
    Controls(scene);
    Panels(scene);
    AddCaptions(scene);  // over the day panel: the day's bell is heard while it is black
    AddPausePanel(scene);
}

// The child's labels are the display's: its controller names them.
void WireChildLabels(Scene& scene) {
    // The child must already be in the scene when AddHud runs. If it or its controller is not
    // found, the function returns quietly and the labels stay unconnected, with no error to show
    // for it.
    ordered_json* player = scene.Find("Player");
    if (player == nullptr) return;
    ordered_json* controller = FindComponent(*player, "PlayerController");
    if (controller == nullptr) return;
    (*controller)["fields"]["touchingItemNameTxt"] = ObjectRef("hud_item_name");
    (*controller)["fields"]["actionNameTxt"] = ObjectRef("hud_action_caption");
    (*controller)["fields"]["epicLogo"] = ObjectRef("hud_epic_logo");
}

}  // namespace

// The display is complete before the child's controller is touched, so the pointers taken in
// WireChildLabels are not held while objects are being added.
void AddHud(Scene& scene) {
    Hud(scene);
    WireChildLabels(scene);
}

}  // namespace schoolgen
