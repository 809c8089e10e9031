#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace compline {

// A one-line text the player types (their own name): a tap focuses it and opens the phone's
// on-screen keyboard; typing adds to it, backspace takes the last character back, return or a tap
// elsewhere ends the edit. Control characters are refused and the length is capped in characters.
class InputField final : public Widget {
public:
    // set by scene files (and "text")
    int characterLimit = 0;    // 0: no limit
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    // the text
    void SetText(std::string_view text);  // kept to the printable characters within the limit
    const std::string& text() const { return text_; }
    void Type(std::string_view typed);  // appends what fits
    void DeleteBackward();

    // editing
    void ActivateInputField();
    void DeactivateInputField();
    bool isFocused() const { return focused_; }

    // Widget
    void OnPointerClick(const PointerEvent& event) override;

    // lifecycle
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class UiSystem;

    void OnFocusChanged(bool focused);  // from the interface system
    void ChangeText(std::string text);
    std::size_t room() const;
    void ShowText() const;

    std::string text_;
    bool focused_ = false;
};

}  // namespace compline
