#pragma once

#include <string>
#include <vector>

#include "tools/schoolgen/SchoolScene.h"

// The building blocks of the head-up display (HudWidgets.cpp): where an interface object sits on
// the 1920 x 1080 reference, its pictures and texts, and the thumb buttons and little figures the
// display is made of.
namespace schoolgen {

// A point of a rectangle, from its top left (0, 0) to its bottom right (1, 1); or an offset or a
// size in reference pixels, +y down.
struct Xy {
    float x, y;
};

constexpr Xy kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kCentre{0.5f, 0.5f};
constexpr Xy kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

// Where an interface object sits: at an offset from a point of its parent's rectangle.
struct UiBox {
    Xy anchor = kCentre;
    Xy at{};
    Xy size;
};

ordered_json UiRect(const UiBox& box);

// the whole of the parent's rectangle
ordered_json Stretch();

ordered_json Color(float r, float g, float b, float a);

struct Picture {
    ordered_json color;
    bool circle = false;   // a disc, else a rectangle
    bool touches = false;  // it takes the touches that land on it
};

ordered_json Image(const Picture& picture);

struct Text {
    std::string text;
    float size;
    ordered_json color;
    bool bold = false;
};

ordered_json Label(const Text& text);

ordered_json Localized(const std::string& term);

ordered_json Click(const std::string& message);

// An interface object: its rectangle first, then its pictures and widgets.
struct Widget {
    std::string id;
    std::string name;
    std::string parent = "hud";
    std::vector<ordered_json> parts;
    bool active = true;
};

ordered_json& Ui(Scene& scene, Widget widget);

// the display's colours: its glyphs and figures, a button's pale ring and the dark disc inside it
inline const ordered_json kGlyph = Color(0.96f, 0.94f, 0.88f, 0.95f);
inline const ordered_json kRing = Color(1, 1, 1, 0.32f);
inline const ordered_json kDisc = Color(0.06f, 0.06f, 0.08f, 0.62f);

// A round thumb button in the screen's lower right: a pale ring that takes the touch and a dark
// disc inside it. It sends `message` to the display when pressed.
struct RoundButton {
    std::string id;
    std::string name;
    Xy at;
    float size;
    std::string message{};
    bool active;
};

void AddRoundButton(Scene& scene, const RoundButton& b);

// A character drawn on a button, `y` below its middle.
struct Glyph {
    std::string id;
    std::string parent;
    std::string glyph;
    float size;
    float y = 0;
};

void AddGlyph(Scene& scene, const Glyph& g);

// A little person: head, body, arms and legs. Crouched, it is smaller and low under a ceiling.
struct Figure {
    std::string id;
    std::string parent;
    bool standing;
    bool active;
};

void AddFigure(Scene& scene, const Figure& f);

}  // namespace schoolgen
