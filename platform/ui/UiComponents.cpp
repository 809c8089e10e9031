/*
 * Tells the component registry which keys scene files may use for the interface's components, and
 * reads the JSON form of widget events. RegisterUiComponents ties each key to a member or a
 * setter. Event keys pass through the FieldCodec for UiEvent, which has ReadMessage parse one
 * message at a time, and MessagesOf then stores the finished list in the widget. The first bad
 * message fails the whole event and leaves the reason in the error text.
 */
#include "platform/ui/UiComponents.h"

#include <cstdint>
#include <limits>

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragArea.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPlate.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace compline {
namespace {

// Checks the outer shape first, then the keys, then each value, so the error names the first
// problem met. A bad argument can leave `out` partly filled; the codec below drops its local
// message in that case.
bool ReadMessage(const nlohmann::json& json, UiMessage& out, FieldContext& context, std::string& error) {
    if (!json.is_object() || !json.contains("object") || !json.contains("message")) {
        error = Expected(R"({"object": "<id>", "message": "<name>"})", json);
        return false;
    }
    // A misspelt "argument" would otherwise go unnoticed, and the message would carry the event's
    // value instead of the one written.
    for (const auto& [key, value] : json.items()) {
        if (key != "object" && key != "message" && key != "argument") {
            error = "unknown key '" + key + "' in a message";
            return false;
        }
    }
    ReferenceTarget target;
    // The id is wrapped again in an object of its own, so the reference reader does not meet the
    // keys "message" and "argument".
    if (!ReadReference(nlohmann::json{{"object", json.at("object")}}, false, context, target, error))
        return false;
    const nlohmann::json& message = json.at("message");
    // The type test has to come first, since get_ref throws on a value that is not a string.
    if (!message.is_string() || message.get_ref<const std::string&>().empty()) {
        error = "message: " + Expected("an operation's name", message);
        return false;
    }
    out.object = target.object;
    out.message = message.get<std::string>();
    // Left empty, the argument tells UiEvent::Invoke to send the event's own value.
    out.argument = {};
    if (json.contains("argument")) {
        const nlohmann::json& argument = json.at("argument");
        // Integers are tested before numbers in general, because is_number accepts them too: 3 is
        // stored as an int, 3.0 as a float.
        if (argument.is_number_integer()) {
            std::int64_t whole = 0;
            // The bounds are those of int, so the cast below keeps the value; 3000000000 lies
            // outside them.
            if (!ReadWholeNumber(argument, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                 whole, error))
                return false;
            out.argument = static_cast<int>(whole);
        } else if (argument.is_number()) {
            double number = 0.0;
            if (!ReadFiniteNumber(argument, number, error)) return false;
            out.argument = static_cast<float>(number);
        } else if (argument.is_string()) {
            out.argument = argument.get<std::string>();
        } else {
            // JSON's true and false end here as well, since they do not count as numbers; an
            // on/off argument is written as 1 or 0.
            error = "argument: " + Expected("a number or a text", argument);
            return false;
        }
    }
    return true;
}

}  // namespace

// One message, or a list of them.
template <typename... Args>
struct FieldCodec<UiEvent<Args...>> {
    static bool Read(const nlohmann::json& json, UiEvent<Args...>& out, FieldContext& context,
                     std::string& error) {
        // Gathered apart from `out`, so that a failure at the third element does not leave the
        // first two in the event.
        std::vector<UiMessage> messages;
        const bool list = json.is_array();
        // A lone object counts as a list of one. An empty array gives 0, which skips the loop and
        // succeeds with no messages.
        const std::size_t count = list ? json.size() : 1;
        for (std::size_t i = 0; i < count; ++i) {
            UiMessage message;
            if (!ReadMessage(list ? json[i] : json, message, context, error)) {
                // The index counts from zero, so the second message of a list is reported as
                // "element 1".
                if (list) error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
            messages.push_back(std::move(message));
        }
        out.messages = std::move(messages);
        return true;
    }
};

namespace {

// Scene files replace an event's messages; listeners added in code stay.
template <typename T, typename... Args>
std::function<void(T&, const UiEvent<Args...>&)> MessagesOf(UiEvent<Args...> T::*event) {
    // The setter holds the member pointer and no widget, so one setter serves all widgets of the
    // type. Assigning the whole event would replace the code's listeners with the empty list of
    // the event just read.
    return [event](T& widget, const UiEvent<Args...>& read) { (widget.*event).messages = read.messages; };
}

}  // namespace

// The quoted names are the scene files' vocabulary: a member can be renamed freely, while a
// changed key no longer matches the files that use it. Field writes the member directly; Property
// hands the value to a function.
void RegisterUiComponents(ComponentRegistry& registry) {
    // layout
    registry.Register<UiRect>("UiRect")
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta);
    registry.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
    // The key "alpha" fills groupAlpha. The layout clamps it to the range 0 to 1, so 1.5 has the
    // same effect as 1.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::groupAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

    // pictures
    registry.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    registry.Register<UiImage>("Image")
        .Base("Graphic")
        .Field("sprite", &UiImage::sprite)
        .Field("shape", &UiImage::shape);
    registry.Register<Text>("Text")
        .Base("Graphic")
        .Property<std::string>("text", [](Text& text, const std::string& value) { text.SetText(value); })
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap);

    registry.Register<TextPlate>("TextPlate")
        .Field("background", &TextPlate::background)
        .Field("pixelsPerMetre", &TextPlate::pixelsPerMetre)
        .Field("margin", &TextPlate::margin);

    // widgets
    registry.Register<Button>("Button")
        .Field("interactable", &Widget::interactable)
        .Property<UiEvent<>>("onClick", MessagesOf(&Button::onClick))
        .Field("targetGraphic", &Button::targetGraphic);
    registry.Register<Slider>("Slider")
        .Field("interactable", &Widget::interactable)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Property<UiEvent<float>>("onValueChanged", MessagesOf(&Slider::onValueChanged));
    // isOn is written directly and not through SetIsOn, so loading a scene does not announce a
    // change.
    registry.Register<Toggle>("Toggle")
        .Field("interactable", &Widget::interactable)
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Property<UiEvent<bool>>("onValueChanged", MessagesOf(&Toggle::onValueChanged));
    registry.Register<InputField>("InputField")
        .Field("interactable", &Widget::interactable)
        .Property<std::string>("text",
                               [](InputField& field, const std::string& value) { field.SetText(value); })
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Property<UiEvent<std::string>>("onValueChanged", MessagesOf(&InputField::onValueChanged))
        .Property<UiEvent<std::string>>("onEndEdit", MessagesOf(&InputField::onEndEdit));
    // A Vector2 has no form as a message argument: UiEvent::ArgumentOf returns an empty one for
    // it. A drag message that needs a value must therefore state its own, while listeners added in
    // code receive the vector.
    registry.Register<DragArea>("DragArea")
        .Field("interactable", &Widget::interactable)
        .Property<UiEvent<Vector2>>("onBeginDrag", MessagesOf(&DragArea::onBeginDrag))
        .Property<UiEvent<Vector2>>("onDrag", MessagesOf(&DragArea::onDrag))
        .Property<UiEvent<Vector2>>("onEndDrag", MessagesOf(&DragArea::onEndDrag));
    registry.Register<Joystick>("Joystick")
        .Field("interactable", &Widget::interactable)
        .Field("radius", &Joystick::radius)
        .Field("knob", &Joystick::knob)
        .Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis);
}

}  // namespace compline
