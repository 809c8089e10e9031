/*
 * Holds the typed text and its focus state. Edits go through ChangeText, which stores the text,
 * updates the label and then notifies listeners. Focus is requested from the UiSystem and recorded
 * when OnFocusChanged is called.
 */
#include "platform/ui/InputField.h"

#include <limits>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace compline {

void InputField::SetText(const std::string_view text) {
    const std::size_t limit = characterLimit > 0 ? static_cast<std::size_t>(characterLimit)
                                                 : std::numeric_limits<std::size_t>::max();
    ChangeText(Utf8::Printable(text, limit));
}

void InputField::Type(const std::string_view typed) {
    if (typed.empty()) return;
    const std::string kept = Utf8::Printable(typed, room());
    if (!kept.empty()) ChangeText(text_ + kept);
}

void InputField::DeleteBackward() {
    if (text_.empty()) return;
    // Shortened in a copy because ChangeText compares with text_; edited in place, it would see no
    // change and notify nobody.
    std::string shorter = text_;
    Utf8::DropLast(shorter);
    ChangeText(std::move(shorter));
}

std::size_t InputField::room() const {
    if (characterLimit <= 0) return std::numeric_limits<std::size_t>::max();
    const std::size_t used = Utf8::Length(text_);
    const auto limit = static_cast<std::size_t>(characterLimit);
    // The text can already exceed a limit lowered later; returning 0 keeps the unsigned
    // subtraction from wrapping round to a huge room.
    return used < limit ? limit - used : 0;
}

void InputField::ChangeText(std::string text) {
    // Setting the same text again does not notify, so a listener may write the value back without
    // looping.
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (UiSystem* ui = UiSystem::Of(world())) ui->Focus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (UiSystem* ui = UiSystem::Of(world())) ui->Focus(nullptr);
}

void InputField::OnFocusChanged(const bool focused) {
    if (focused == focused_) return;
    // Stored before onEndEdit runs, so a listener that asks isFocused gets false.
    focused_ = focused;
    if (!focused) onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent& /*event*/) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::LateUpdate() {
    // Picks up a label or placeholder assigned since the last edit.
    ShowText();
}

void InputField::ShowText() const {
    Text* const shown = textComponent.get();
    if (shown != nullptr && shown->text() != text_) shown->SetText(text_);  // no copy while unchanged
    if (Graphic* const hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

}  // namespace compline
