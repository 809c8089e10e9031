/*
 * Keeps a value within its limits and mirrors it in the fill and handle anchors. Finger positions
 * become a fraction of the width, then a value through SetValue, which redraws before notifying.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace compline {

float Slider::Conformed(const float raw) const {
    // The limits may be given in reverse, with minValue the larger; clamping needs them in order.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = Math::Clamp(raw, low, high);
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(const float newValue) {
    const float conformed = Conformed(newValue);
    // Compared after conforming, so dragging past an end or within one whole-number step does not
    // notify again.
    const bool changed = conformed != value;
    value = conformed;
    ShowValue();
    if (changed) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(const float newValue) {
    value = Conformed(newValue);
    ShowValue();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    // Reversed limits work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return Math::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(const float normalized) {
    SetValue(Math::LerpUnclamped(minValue, maxValue, Math::Clamp01(normalized)));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    FollowFinger(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    FollowFinger(event.position);
}

void Slider::FollowFinger(const Vector2 position) {
    const UiRect* const own = rect();
    if (own == nullptr || own->screenRect().width <= 0.0f) return;
    const ScreenRect& area = own->screenRect();
    // For an area starting at 100 and 400 wide, a finger at 200 gives 0.25; fingers beyond the
    // ends are clamped in SetNormalizedValue.
    SetNormalizedValue((position.x - area.x) / area.width);
}

void Slider::OnEnable() {
    value = Conformed(value);
    ShowValue();
}

void Slider::LateUpdate() {
    // The value and limits are public fields, so direct writes are conformed here, without
    // notifying.
    value = Conformed(value);
    ShowValue();
}

void Slider::ShowValue() const {
    const float normalized = normalizedValue();
    if (UiRect* const fill = fillRect.get()) fill->anchorMax.x = normalized;
    if (UiRect* const handle = handleRect.get()) {
        handle->anchorMin.x = normalized;
        handle->anchorMax.x = normalized;
    }
}

}  // namespace compline
