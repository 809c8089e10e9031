// The interface system's side of the fingers: who gets each one, and the text field being edited.
#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace compline {
namespace {

// The delta is the way from `lastPosition`, so passing the touch's own position gives an event
// without movement.
PointerEvent EventOf(const Touch& touch, const Vector2 lastPosition, const Vector2 pressPosition) {
    return PointerEvent{touch.fingerId, touch.position, touch.position - lastPosition, pressPosition};
}

}  // namespace

// hit tests

const UiSystem::Target* UiSystem::HitTest(const Vector2 point, const Widget* below) const {
    // Targets are stored in drawing order, so the walk from the end meets the topmost first.
    for (auto target = targets_.rbegin(); target != targets_.rend(); ++target) {
        if (!target->rect.Contains(point)) continue;
        // Several graphics can lead to the same widget, such as a background and a label inside
        // it, so each target is compared by its widget and not by its graphic.
        if (below != nullptr && WidgetFor(*target->graphic) == below) continue;
        return &*target;
    }
    return nullptr;
}

Graphic* UiSystem::Raycast(const Vector2 point) const {
    const Target* const hit = HitTest(point);
    return hit != nullptr ? hit->graphic : nullptr;
}

// Climbs from the graphic to the nearest enabled widget, so a label inside a button gives the
// button. A disabled widget is passed over in favour of one further up. The canvas's own object is
// still examined before the climb stops.
Widget* UiSystem::WidgetFor(const Graphic& graphic) const {
    for (const Transform* at = &graphic.transform(); at != nullptr; at = at->parent()) {
        const GameObject& object = at->gameObject();
        for (Widget* widget : object.GetComponents<Widget>()) {
            if (widget->isActiveAndEnabled()) return widget;
        }
        if (object.GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

bool UiSystem::IsFingerOnInterface(const int fingerId) const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [&](const Capture& capture) { return capture.fingerId == fingerId; });
}

UiSystem::Capture* UiSystem::FindCapture(const int fingerId) {
    for (Capture& capture : captures_) {
        if (capture.fingerId == fingerId) return &capture;
    }
    return nullptr;
}

// handing out

void UiSystem::HandOutTouches(InputSystem& input) {
    unclaimed_.clear();
    for (const Touch& touch : input.touches()) {
        if (touch.phase == TouchPhase::Began) Press(touch);
        // Looked up after Press, which may have just added the capture. The pointer holds only
        // until captures_ changes.
        Capture* const capture = FindCapture(touch.fingerId);
        if (capture == nullptr) {
            unclaimed_.push_back(touch);
            continue;
        }
        if (touch.phase == TouchPhase::Moved) Move(touch, *capture);
        if (IsEnd(touch.phase)) Release(touch, touch.phase == TouchPhase::Ended);
    }
}

void UiSystem::Press(const Touch& touch) {
    // Finger ids can return, so a capture left from an earlier press goes first; otherwise
    // FindCapture would find the old one.
    std::erase_if(captures_, [&](const Capture& capture) { return capture.fingerId == touch.fingerId; });
    const Target* const hit = HitTest(touch.position);
    Widget* widget = hit != nullptr ? WidgetFor(*hit->graphic) : nullptr;
    // A widget that does not take input still blocks: the finger is captured without a widget and
    // does not reach the game.
    if (widget != nullptr && !(hit->interactable && widget->interactable)) widget = nullptr;
    // Stands before the early return, so that a press on no target also ends editing.
    if (focused_ && focused_.get() != widget) Focus(nullptr);
    if (hit == nullptr) return;
    // Added before the widget is told, so IsFingerOnInterface already holds inside OnPointerDown.
    captures_.push_back(Capture{touch.fingerId, widget, touch.position, touch.position, false});
    if (widget != nullptr) widget->OnPointerDown(EventOf(touch, touch.position, touch.position));
}

void UiSystem::Move(const Touch& touch, Capture& capture) {
    const Vector2 last = capture.lastPosition;
    capture.lastPosition = touch.position;
    Widget* const widget = capture.widget.get();
    if (widget == nullptr || !widget->isActiveAndEnabled()) return;
    const PointerEvent event = EventOf(touch, last, capture.pressPosition);
    if (!capture.dragging) {
        const UiRect* const rect = widget->rect();
        // The threshold is in reference pixels and the touch in screen pixels: 10 at a scale of 2
        // asks for 20 on the screen. The distance is taken from the press point, so a slow drift
        // adds up to a drag as well.
        const float threshold = widget->dragThreshold() * (rect != nullptr ? rect->pixelScale().x : 1.0f);
        if (glm::length(touch.position - capture.pressPosition) < threshold) return;
        if (widget->letsDragsThrough()) {
            PassDragBeneath(touch, capture);
            return;
        }
        capture.dragging = true;
        widget->OnBeginDrag(event);
    }
    widget->OnDrag(event);
}

void UiSystem::PassDragBeneath(const Touch& touch, Capture& capture) {
    Widget* const tapped = capture.widget.get();
    // The upper widget gets its release without a click, as the gesture has turned into a drag.
    tapped->OnPointerUp(EventOf(touch, capture.lastPosition, capture.pressPosition));
    // Searches at the press point, not where the finger is now, since it may already have left the
    // widget it landed on.
    const Target* const beneath = HitTest(capture.pressPosition, tapped);
    Widget* const next = beneath != nullptr ? WidgetFor(*beneath->graphic) : nullptr;
    capture.widget.Reset(next != nullptr && beneath->interactable && next->interactable ? next : nullptr);
    if (!capture.widget) return;  // nothing beneath takes it: the finger is only caught
    // The press point serves as the last position, so the delta covers the whole way since
    // landing: pressed at x 100 and now at 112, it is 12. The way spent on reaching the threshold
    // is thus not lost to the new widget.
    next->OnPointerDown(EventOf(touch, capture.pressPosition, capture.pressPosition));
    capture.dragging = true;
    const PointerEvent event = EventOf(touch, capture.pressPosition, capture.pressPosition);
    next->OnBeginDrag(event);
    next->OnDrag(EventOf(touch, capture.pressPosition, capture.pressPosition));
}

void UiSystem::Release(const Touch& touch, const bool lifted) {
    Capture* const found = FindCapture(touch.fingerId);
    if (found == nullptr) return;
    if (touch.position != found->lastPosition) Move(touch, *found);  // the last step before lifting
    // Copied after the final Move, which may have changed the widget or begun a drag, and before
    // the erase, which makes `found` invalid.
    const Capture capture = *found;
    std::erase_if(captures_, [&](const Capture& held) { return held.fingerId == touch.fingerId; });
    Widget* const widget = capture.widget.get();
    if (widget == nullptr || !widget->isActiveAndEnabled()) return;
    const PointerEvent event = EventOf(touch, touch.position, capture.pressPosition);
    widget->OnPointerUp(event);
    if (lifted) {
        // A click needs the finger to lift over the widget that holds it. The widget's state is
        // asked again because OnPointerUp may have disabled it. A touch that ends without lifting
        // gets no click, but still its release and the end of its drag.
        const Target* const over = HitTest(touch.position);
        if (over != nullptr && WidgetFor(*over->graphic) == widget && widget->isActiveAndEnabled()) {
            widget->OnPointerClick(event);
        }
    }
    if (capture.dragging && widget->isActiveAndEnabled()) widget->OnEndDrag(event);
}

// text fields

void UiSystem::Focus(InputField* field) {
    InputField* const current = focused_.get();
    // focused_ can be empty while editing_ is still true; Focus(nullptr) must then go on, or text
    // input would stay switched on.
    if (current == field && (field != nullptr || !editing_)) return;
    // Changed before either field is told, so a callback that asks for focusedField sees the new
    // one.
    focused_.Reset(field);
    if (current != nullptr) current->OnFocusChanged(false);
    InputSystem* const input = InputSystem::Of(*world_);
    if (field != nullptr) {
        field->OnFocusChanged(true);
        // Moving from one field to another leaves text input running; it starts only for the
        // first.
        if (input != nullptr && !editing_) input->StartTextInput();
        editing_ = true;
    } else if (editing_) {
        if (input != nullptr) input->StopTextInput();
        editing_ = false;
    }
}

void UiSystem::FeedFocusedField(InputSystem& input) {
    InputField* const field = focused_.get();
    if (field == nullptr) {
        if (editing_) Focus(nullptr);
        return;
    }
    if (!field->isActiveAndEnabled() || !field->interactable) {
        Focus(nullptr);
        return;
    }
    // Text goes in before the keys are looked at, so letters typed in the same frame as return
    // still reach the field before editing ends.
    field->Type(input.typedText());
    if (input.GetKeyDown("backspace")) field->DeleteBackward();
    if (input.GetKeyDown("return")) Focus(nullptr);
}

}  // namespace compline
