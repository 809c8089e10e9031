#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widget.h"

namespace compline {

// The on-screen stick: a base (this object) and a knob. A finger that lands on the base drags the
// knob from where it landed, up to `radius` away, and the joystick publishes the knob's offset as
// the virtual axes in [-1, 1] (right and up positive); lifting the finger puts the knob back and the
// axes to 0. The knob sits at the base's centre when it rests (centred anchors and pivot).
class Joystick final : public Widget {
public:
    // set by scene files
    float radius = 100.0f;  // reference pixels
    Ref<UiRect> knob;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    // the axes
    Vector2 axes() const { return axes_; }
    void ResetAxes();   // the knob back and the axes to 0; the finger on it lets go until it lands again
    void Unregister();  // the axes stop feeding the input until Register
    void Register();
    bool registered() const { return feed_ != 0; }

    // Widget
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    float dragThreshold() const override { return 0.0f; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveKnob(Vector2 fingerPosition);
    void Publish() const;
    void AddFeed();
    void RemoveFeed();

    Vector2 axes_{0.0f};
    int fingerId_ = -1;
    Vector2 pressPosition_{0.0f};
    int feed_ = 0;             // of the input system; 0 when not feeding
    bool wantsToFeed_ = true;  // false after Unregister
};

}  // namespace compline
