#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The game's interface as scene data, described by named fields: where a piece sits, what it
// shows and what it does. One look for every screen: a landscape phone layout on a 1920 x 1080
// reference scaled by the screen's height, dark panels, bone-white text and a blood-red first
// choice, and every control at least an eighth of the screen's height under a thumb.
namespace uigen {

using nlohmann::ordered_json;

// the reference screen and the smallest control on it
inline constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;
inline constexpr float kThumb = 150;  // an eighth of the height is 135

struct Rgba {
    float r, g, b, a = 1;
};

inline ordered_json ToJson(const Rgba c) {
    const auto round = [](const float v) { return std::round(v * 1000.0) / 1000.0; };
    return {round(c.r), round(c.g), round(c.b), round(c.a)};
}

// the palette
namespace palette {
inline constexpr Rgba kBone{0.93f, 0.89f, 0.81f};           // text
inline constexpr Rgba kDim{0.72f, 0.68f, 0.62f};            // lesser text
inline constexpr Rgba kInk{0.16f, 0.13f, 0.12f};            // writing on paper
inline constexpr Rgba kBlood{0.5f, 0.08f, 0.07f, 0.96f};    // the first choice of a screen
inline constexpr Rgba kSlate{0.07f, 0.075f, 0.09f, 0.88f};  // other buttons
inline constexpr Rgba kPanel{0.035f, 0.04f, 0.05f, 0.94f};  // windows
inline constexpr Rgba kVeil{0.0f, 0.0f, 0.0f, 0.62f};       // behind a window
inline constexpr Rgba kRow{1.0f, 1.0f, 1.0f, 0.06f};        // a check box's row
inline constexpr Rgba kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace palette

// the fonts
namespace fonts {
inline constexpr const char* kSans = "DejaVuSans.ttf";
inline constexpr const char* kBold = "DejaVuSans-Bold.ttf";
inline constexpr const char* kSerif = "DejaVuSerif.ttf";
inline constexpr const char* kSerifBold = "DejaVuSerif-Bold.ttf";
inline constexpr const char* kHand = "DejaVuSerif-Italic.ttf";  // the name on the note
}  // namespace fonts

// Where a piece sits in its parent, in reference pixels from the top left, +y down: `anchor`
// fractions of the parent (0, 0 top left), `at` the offset of the piece's `pivot` from it.
// `stretch` fills the parent, less `inset` on every side.
struct Place {
    std::array<float, 2> anchor{0.5f, 0.5f};
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<float, 2> at{0, 0};
    std::array<float, 2> size{100, 100};
    bool stretch = false;
    float inset = 0;
};

inline ordered_json Rect(const Place& p) {
    if (p.stretch) {
        return {
            {"type", "UiRect"},
            {"fields",
             {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-2 * p.inset, -2 * p.inset}}}}};
    }
    return {{"type", "UiRect"},
            {"fields",
             {{"anchorMin", p.anchor},
              {"anchorMax", p.anchor},
              {"pivot", p.pivot},
              {"anchoredPosition", p.at},
              {"sizeDelta", p.size}}}};
}

inline ordered_json Component(const std::string& type, ordered_json fields = ordered_json::object()) {
    ordered_json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

inline ordered_json Ref(const std::string& id) {
    return {{"object", id}};
}
inline ordered_json Ref(const std::string& id, const std::string& component) {
    return {{"object", id}, {"component", component}};
}
inline ordered_json Message(const std::string& object, const std::string& message) {
    return {{"object", object}, {"message", message}};
}

// a picture: a colour, or a sprite tinted by it; `touches` makes it a touch target
struct ImageSpec {
    Rgba color = palette::kSlate;
    std::string sprite{};
    bool touches = false;
    bool circle = false;  // a disc instead of the rectangle, when there is no sprite
};

inline ordered_json Image(const ImageSpec& s) {
    ordered_json fields = {{"color", ToJson(s.color)}, {"raycastTarget", s.touches}};
    if (!s.sprite.empty()) fields["sprite"] = s.sprite;
    if (s.circle) fields["shape"] = "Circle";
    return Component("Image", fields);
}

// a text: a term of the table, or a text of its own when `term` is empty (names, languages)
struct TextSpec {
    std::string term{};
    std::string text{};
    float size = 44;
    Rgba color = palette::kBone;
    std::string font = fonts::kSans;
    std::string alignment = "MiddleCenter";
    bool localized = true;  // a label component, even without a term (the code sets one)
};

inline std::vector<ordered_json> TextComponents(const TextSpec& s) {
    ordered_json fields = {
        {"text", s.text}, {"font", s.font}, {"fontSize", s.size}, {"color", ToJson(s.color)}};
    if (s.alignment != "MiddleCenter") fields["alignment"] = s.alignment;
    std::vector<ordered_json> components = {Component("Text", fields)};
    if (!s.term.empty())
        components.push_back(Component("LocalizedText", {{"term", s.term}}));
    else if (s.localized)
        components.push_back(Component("LocalizedText"));
    return components;
}

// Where the pieces below put the objects they make: a scene of the menus, or the school's display.
class Objects {
public:
    virtual ~Objects() = default;
    // An object with its components; `parent` empty for a root.
    virtual ordered_json& Add(const std::string& id, const std::string& name, const std::string& parent,
                              std::vector<ordered_json> components, bool active = true) = 0;
};

// The objects of one scene file, in the order they are added.
class Scene final : public Objects {
public:
    ordered_json& Add(const std::string& id, const std::string& name, const std::string& parent,
                      std::vector<ordered_json> components, const bool active = true) override {
        ordered_json o = {{"id", id}, {"name", name}};
        if (!parent.empty()) o["parent"] = parent;
        if (!active) o["active"] = false;
        o["components"] = ordered_json::array();
        for (ordered_json& c : components)
            o["components"].push_back(std::move(c));
        objects_.push_back(std::move(o));
        return objects_.back();
    }
    ordered_json& Find(const std::string& id) {
        for (ordered_json& o : objects_)
            if (o["id"] == id) return o;
        throw std::runtime_error("menugen: no object '" + id + "'");
    }
    const ordered_json& objects() const { return objects_; }
    ordered_json& settings() { return settings_; }
    const ordered_json& settings() const { return settings_; }

private:
    ordered_json objects_ = ordered_json::array();
    ordered_json settings_ = ordered_json::object();
};

// ---- pieces -------------------------------------------------------------------------------------

// A canvas over the whole screen.
inline void AddCanvas(Scene& scene, const std::string& id, const std::string& name, const int sortOrder,
                      std::vector<ordered_json> more = {}, const bool active = true) {
    std::vector<ordered_json> components = {
        Component("Canvas", {{"referenceResolution", {kReferenceWidth, kReferenceHeight}},
                             {"matchWidthOrHeight", 1},
                             {"sortOrder", sortOrder}})};
    for (ordered_json& c : more)
        components.push_back(std::move(c));
    scene.Add(id, name, "", std::move(components), active);
}

struct LabelSpec {
    std::string id{}, name = "Label", parent{};
    Place place;
    TextSpec text;
    bool active = true;
};

inline ordered_json& AddLabel(Objects& scene, const LabelSpec& s) {
    std::vector<ordered_json> components = {Rect(s.place)};
    for (ordered_json& c : TextComponents(s.text))
        components.push_back(std::move(c));
    return scene.Add(s.id, s.name, s.parent, std::move(components), s.active);
}

struct PanelSpec {
    std::string id{}, name = "Panel", parent{};
    Place place;
    ImageSpec image = {.color = palette::kPanel, .touches = true};  // a window catches what lands on it
    bool active = true;
};

inline ordered_json& AddPanel(Objects& scene, const PanelSpec& s) {
    return scene.Add(s.id, s.name, s.parent, {Rect(s.place), Image(s.image)}, s.active);
}

enum class ButtonLook { First, Other, Quiet };  // the screen's first choice, the others, a link

// A button: a rectangle that takes the thumb and sends `message` to `target`, its caption inside.
// The object's name is how the input timeline presses it.
struct ButtonSpec {
    std::string id{}, name{}, parent{};
    Place place;
    std::string target{}, message{};
    TextSpec caption = {.size = 50, .font = fonts::kBold};
    ButtonLook look = ButtonLook::Other;
    bool active = true;
};

inline Rgba ButtonColor(const ButtonLook look) {
    switch (look) {
        case ButtonLook::First:
            return palette::kBlood;
        case ButtonLook::Other:
            return palette::kSlate;
        case ButtonLook::Quiet:
            break;
    }
    return Rgba{0.02f, 0.02f, 0.03f, 0.55f};
}

inline ordered_json& AddButton(Objects& scene, const ButtonSpec& s) {
    ordered_json& button = scene.Add(s.id, s.name, s.parent,
                                     {Rect(s.place), Image({.color = ButtonColor(s.look), .touches = true}),
                                      Component("Button", {{"onClick", Message(s.target, s.message)}})},
                                     s.active);
    // a hairline under the caption, the colour of the text, so a button reads as one at a glance
    scene.Add(s.id + "_edge", "Edge", s.id,
              {Rect({.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .size = {s.place.size[0], 5}}),
               Image({.color = {s.caption.color.r, s.caption.color.g, s.caption.color.b, 0.35f}})});
    AddLabel(scene, {.id = s.id + "_caption",
                     .name = "Caption",
                     .parent = s.id,
                     .place = {.stretch = true, .inset = 14},
                     .text = s.caption});
    return button;
}

// A check box as a whole row: the caption on the left and the box or switch on the right; the
// thumb may land anywhere on the row. A box of a group is a row of its own width.
struct CheckBoxSpec {
    std::string id{}, name{}, parent{};
    Place place;
    std::string type{};                // the CheckBoxType
    std::string activation = "Check";  // Check or Switch
    TextSpec caption = {.size = 46};
    bool state = false;
    bool active = true;
};

inline ordered_json& AddCheckBox(Objects& scene, const CheckBoxSpec& s) {
    const bool isSwitch = s.activation == "Switch";
    const std::string graphic = s.id + "_mark";
    ordered_json fields = {
        {"state", s.state}, {"graphic", Ref(graphic)}, {"type", s.type}, {"activationType", s.activation}};
    if (!isSwitch) {
        fields["checkedSprite"] = "textures/ui_check_on.png";
        fields["notCheckedSprite"] = "textures/ui_check_off.png";
    }
    ordered_json& row = scene.Add(s.id, s.name, s.parent,
                                  {Rect(s.place), Image({.color = palette::kRow, .touches = true}),
                                   Component("Button", {{"onClick", Message(s.id, "OnSwitch")}}),
                                   Component("CustomCheckBoxBehaviour", fields)},
                                  s.active);
    const float h = s.place.size[1];
    const float markW = isSwitch ? h * 1.1f : h * 0.62f, markH = isSwitch ? h * 0.55f : h * 0.62f;
    scene.Add(
        graphic, isSwitch ? "Switch" : "Box", s.id,
        // pivoted on its centre, so that a switch mirrors in place
        {Rect({.anchor = {1, 0.5f}, .at = {-18 - markW / 2, 0}, .size = {markW, markH}}),
         Image({.color = palette::kBone,
                .sprite = isSwitch ? "textures/ui_switch.png"
                                   : (s.state ? "textures/ui_check_on.png" : "textures/ui_check_off.png")})});
    TextSpec caption = s.caption;
    caption.alignment = "MiddleLeft";
    AddLabel(scene, {.id = s.id + "_caption",
                     .name = "Caption",
                     .parent = s.id,
                     .place = {.anchor = {0, 0.5f},
                               .pivot = {0, 0.5f},
                               .at = {24, 0},
                               .size = {s.place.size[0] - markW - 66, h - 16}},
                     .text = caption});
    return row;
}

// A slider as wide as it is placed and a thumb high: the whole height takes the finger, a track
// runs through its middle with the fill and the handle on it.
struct SliderSpec {
    std::string id{}, name{}, parent{};
    Place place;
    float minValue = 0, maxValue = 1, value = 0;
    std::string target{}, message{};  // told each new value
};

inline ordered_json& AddSlider(Objects& scene, const SliderSpec& s) {
    const float fraction = (s.value - s.minValue) / (s.maxValue - s.minValue);
    ordered_json& slider =
        scene.Add(s.id, s.name, s.parent,
                  {Rect(s.place), Image({.color = palette::kClear, .touches = true}),
                   Component("Slider", {{"minValue", s.minValue},
                                        {"maxValue", s.maxValue},
                                        {"value", s.value},
                                        {"fillRect", Ref(s.id + "_fill")},
                                        {"handleRect", Ref(s.id + "_handle")},
                                        {"onValueChanged", Message(s.target, s.message)}})});
    // the track spans the slider's width, so that the fill's share of it is the value's
    scene.Add(
        s.id + "_track", "Track", s.id,
        {Component("UiRect", {{"anchorMin", {0, 0.5f}}, {"anchorMax", {1, 0.5f}}, {"sizeDelta", {0, 40}}}),
         Image({.color = {0.16f, 0.16f, 0.18f, 0.95f}})});
    scene.Add(s.id + "_fill", "Fill", s.id + "_track",
              {Component("UiRect", {{"anchorMin", {0, 0}},
                                    {"anchorMax", {fraction, 1}},
                                    {"pivot", {0, 0.5f}},
                                    {"sizeDelta", {0, 0}}}),
               Image({.color = {0.62f, 0.12f, 0.09f, 1}})});
    scene.Add(s.id + "_handle", "Handle", s.id + "_track",
              {Component("UiRect", {{"anchorMin", {fraction, 0.5f}},
                                    {"anchorMax", {fraction, 0.5f}},
                                    {"sizeDelta", {84, 84}}}),
               Image({.color = palette::kBone, .circle = true})});
    return slider;
}

// A window: a veil over the screen that catches every touch, and the panel on it with its title.
struct WindowSpec {
    std::string id{}, name{}, parent{};
    std::array<float, 2> size{1500, 960};
    std::string titleTerm{};
    bool active = false;
};

// Returns the id of the panel, where the window's pieces go.
inline std::string AddWindow(Objects& scene, const WindowSpec& s) {
    scene.Add(s.id, s.name, s.parent,
              {Rect({.stretch = true}), Image({.color = palette::kVeil, .touches = true})}, s.active);
    const std::string panel = s.id + "_panel";
    AddPanel(scene, {.id = panel, .parent = s.id, .place = {.size = s.size}});
    AddLabel(
        scene,
        {.id = s.id + "_title",
         .name = "Title",
         .parent = panel,
         .place = {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .at = {0, 34}, .size = {s.size[0] - 120, 110}},
         .text = {.term = s.titleTerm, .size = 74, .font = fonts::kSerifBold}});
    return panel;
}

}  // namespace uigen
