#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widget.h"

namespace compline {

// A value between a minimum and a maximum, set by a finger along the slider's width (left is the
// minimum): it follows the finger from where it lands. The fill's right edge and the handle move
// to the value.
class Slider final : public Widget {
public:
    // set by scene files
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Ref<UiRect> fillRect;    // its anchorMax.x follows the value
    Ref<UiRect> handleRect;  // its anchors' x follow the value
    UiEvent<float> onValueChanged;

    // the value
    void SetValue(float newValue);  // clamped (and rounded for whole numbers); announced when it changes
    void SetValueWithoutNotify(float newValue);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Widget
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    float dragThreshold() const override { return 0.0f; }

    // lifecycle
    void OnEnable() override;
    void LateUpdate() override;

private:
    float Conformed(float raw) const;
    void FollowFinger(Vector2 position);
    void ShowValue() const;
};

}  // namespace compline
