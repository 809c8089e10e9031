#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

class UiRect;

// One finger's part in a widget's life, in framebuffer pixels.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // moved since the last event of this finger
    Vector2 pressPosition{0.0f};  // where it landed
};

// Base of what fingers work (buttons, sliders, joysticks...). A finger that lands on a touch target
// goes to the nearest widget at or above the target and stays with it until it lifts: it is pressed
// down, dragged once it has moved past dragThreshold, released, and clicked when it lifts over the
// same widget. A finger that drags on a widget that lets drags through moves to the widget beneath.
class Widget : public Behaviour {
public:
    // set by scene files
    bool interactable = true;

    // pointer hooks, called by the interface system at the start of the frame
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}

    // How far a finger moves, in reference pixels, before its motion counts as a drag.
    virtual float dragThreshold() const { return 10.0f; }
    // A widget that only takes taps lets go of a finger that starts to drag: the press is cancelled
    // without a click and the drag goes to what lies beneath (the look, on the head-up display).
    virtual bool letsDragsThrough() const { return false; }

    UiRect* rect() const;

protected:
    Widget() = default;
};

}  // namespace compline
