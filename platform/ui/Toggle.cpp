/*
 * Flips and announces an on/off state. Clicks arrive through SetIsOn, and every path ends by
 * copying isOn to the mark.
 */
#include "platform/ui/Toggle.h"

namespace compline {

void Toggle::SetIsOn(const bool on) {
    const bool changed = on != isOn;
    isOn = on;
    ShowState();
    if (changed) onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(const bool on) {
    isOn = on;
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    ShowState();
}

// Repeated because isOn is public and may be written directly.
void Toggle::LateUpdate() {
    ShowState();
}

void Toggle::ShowState() const {
    if (Graphic* const mark = graphic.get()) mark->SetEnabled(isOn);
}

}  // namespace compline
