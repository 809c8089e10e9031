/*
 * Turns pointer events into a press flag, a tint and a click callback. Pointer and disable
 * handlers update the flag, then push the matching tint to the graphic; clicks from a finger and
 * from code pass the same check.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace compline {
namespace {
constexpr Color kPressedTint{0.72f, 0.72f, 0.72f, 1.0f};
constexpr Color kDisabledTint{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kNoTint{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent& /*event*/) {
    pressed_ = true;
    ShowState();
}

void Button::OnPointerUp(const PointerEvent& /*event*/) {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Click();
}

void Button::OnDisable() {
    // A finger may still be down here; without this the button could come back darkened.
    pressed_ = false;
    ShowState();
}

void Button::LateUpdate() {
    // Repeated because interactable can change without a press event.
    ShowState();
}

Graphic* Button::shownGraphic() const {
    if (Graphic* const chosen = targetGraphic.get()) return chosen;
    return GetComponent<Graphic>();
}

void Button::ShowState() const {
    Graphic* const graphic = shownGraphic();
    if (graphic == nullptr) return;
    graphic->SetTint(!interactable ? kDisabledTint : pressed_ ? kPressedTint : kNoTint);
}

}  // namespace compline
