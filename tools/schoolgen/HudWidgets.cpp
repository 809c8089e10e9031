/*
 * Builds the JSON of the display's interface objects in two layers. The small functions at the top
 * each return one piece of data, mostly a component, and touch no scene. Ui turns a list of such
 * components into one scene object, and the Add functions below compose buttons, glyphs and
 * figures from Ui calls. A child finds its parent by id, so derived ids such as `b.id + "_disc"`
 * need the caller's id to be unique.
 */
#include <string>
#include <utility>
#include <vector>

#include "tools/schoolgen/HudWidgets.h"

namespace schoolgen {

ordered_json UiRect(const UiBox& box) {
    // Both anchors are the same point, so the rectangle hangs from that point and sizeDelta is its
    // full size; in Stretch the anchors span the parent and sizeDelta adds nothing.
    return Component("UiRect", {{"anchorMin", {box.anchor.x, box.anchor.y}},
                                {"anchorMax", {box.anchor.x, box.anchor.y}},
                                {"anchoredPosition", {box.at.x, box.at.y}},
                                {"sizeDelta", {box.size.x, box.size.y}}});
}

ordered_json Stretch() {
    return Component("UiRect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
}

ordered_json Color(const float r, const float g, const float b, const float a) {
    return {r, g, b, a};
}

ordered_json Image(const Picture& picture) {
    ordered_json fields = {{"color", picture.color}, {"raycastTarget", picture.touches}};
    if (picture.circle) fields["shape"] = "Circle";
    return Component("Image", fields);
}

ordered_json Label(const Text& text) {
    ordered_json fields = {{"text", text.text}, {"fontSize", text.size}, {"color", text.color}};
    if (text.bold) fields["font"] = "DejaVuSans-Bold.ttf";
    return Component("Text", fields);
}

ordered_json Localized(const std::string& term) {
    return term.empty() ? Component("LocalizedText") : Component("LocalizedText", {{"term", term}});
}

ordered_json Click(const std::string& message) {
    return Component("Button", {{"onClick", {{"object", "hud"}, {"message", message}}}});
}

ordered_json& Ui(Scene& scene, Widget widget) {
    ordered_json& o =
        scene.Add({.id = widget.id, .name = widget.name, .parent = widget.parent}, std::move(widget.parts));
    // Scene objects are placed by a transform, but these are placed by the UiRect among their
    // parts.
    o.erase("transform");
    if (!widget.active) o["active"] = false;
    return o;
}

void AddRoundButton(Scene& scene, const RoundButton& b) {
    Ui(scene, {.id = b.id,
               .name = b.name,
               .parts = {UiRect({.anchor = kBottomRight, .at = b.at, .size = {b.size, b.size}}),
                         Image({.color = kRing, .circle = true, .touches = true}),
                         b.message.empty() ? Component("Button") : Click(b.message)},
               .active = b.active});
    // Leaves 7 pixels of ring on each side: a button of 100 gets a disc of 86. The size must be
    // above 14.
    const float inner = b.size - 14;
    // The disc keeps `touches` false, so the ring beneath stays the one that takes the touch.
    Ui(scene, {.id = b.id + "_disc",
               .name = "Disc",
               .parent = b.id,
               .parts = {UiRect({.size = {inner, inner}}), Image({.color = kDisc, .circle = true})}});
}

void AddGlyph(Scene& scene, const Glyph& g) {
    Ui(scene, {.id = g.id,
               .name = "Glyph",
               .parent = g.parent,
               .parts = {UiRect({.at = {0, g.y}, .size = {g.size * 1.6f, g.size * 1.4f}}),
                         Label({.text = g.glyph, .size = g.size, .color = kGlyph})}});
}

void AddFigure(Scene& scene, const Figure& f) {
    Ui(scene, {.id = f.id,
               .name = f.standing ? "Standing" : "Crouching",
               .parent = f.parent,
               .parts = {UiRect({.size = {120, 120}})},
               .active = f.active});
    // Scaling alone would lift the feet, so the crouched figure is also moved down. A standing leg
    // ends at 30 + 17 = 47, and a crouched one at 47 * 0.62 + 18, again about 47.
    const float k = f.standing ? 1.0f : 0.62f;   // size
    const float dy = f.standing ? 0.0f : 18.0f;  // lowered
    const struct {
        const char* part;
        Xy at, size;
        bool round = false;
    } parts[] = {{.part = "head", .at = {0, -40}, .size = {24, 24}, .round = true},
                 {.part = "body", .at = {0, -7}, .size = {22, 38}},
                 {.part = "arm_l", .at = {-17, -9}, .size = {8, 32}},
                 {.part = "arm_r", .at = {17, -9}, .size = {8, 32}},
                 {.part = "leg_l", .at = {-6, 30}, .size = {9, 34}},
                 {.part = "leg_r", .at = {6, 30}, .size = {9, 34}}};
    for (const auto& p : parts)
        Ui(scene,
           {.id = f.id + "_" + p.part,
            .name = p.part,
            .parent = f.id,
            .parts = {UiRect({.at = {p.at.x * k, p.at.y * k + dy}, .size = {p.size.x * k, p.size.y * k}}),
                      Image({.color = kGlyph, .circle = p.round})}});
    // The ceiling is not scaled: its lower edge is at -18, just above the crouched head's top at
    // about -14.
    if (!f.standing)
        Ui(scene,
           {.id = f.id + "_ceiling",
            .name = "Low ceiling",
            .parent = f.id,
            .parts = {UiRect({.at = {0, -22}, .size = {84, 8}}), Image({.color = Color(1, 1, 1, 0.55f)})}});
}

}  // namespace schoolgen
