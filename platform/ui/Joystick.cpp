/*
 * Converts one finger's travel into a knob position and two axis values for the input system. The
 * first finger down owns the stick until it lifts or ResetAxes runs. Values are sent through a
 * feed, which exists while the joystick is enabled and not unregistered.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace compline {

void Joystick::ResetAxes() {
    fingerId_ = -1;
    axes_ = Vector2(0.0f);
    // The knob and axes are cleared before Publish, which sends the zeros if a feed exists.
    if (UiRect* const shown = knob.get()) shown->anchoredPosition = Vector2(0.0f);
    Publish();
}

void Joystick::Unregister() {
    wantsToFeed_ = false;
    RemoveFeed();
}

void Joystick::Register() {
    wantsToFeed_ = true;
    if (isActiveAndEnabled()) AddFeed();
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    if (fingerId_ >= 0) return;
    fingerId_ = event.fingerId;
    pressPosition_ = event.position;
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (event.fingerId == fingerId_) MoveKnob(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (event.fingerId == fingerId_) ResetAxes();
}

void Joystick::MoveKnob(const Vector2 fingerPosition) {
    const UiRect* const base = rect();
    const float pixelScale = base != nullptr ? base->pixelScale().x : 1.0f;
    const float reach = radius * pixelScale;
    if (reach <= 0.0f) return;
    Vector2 offset = fingerPosition - pressPosition_;
    const float distance = glm::length(offset);
    if (distance > reach) offset *= reach / distance;
    // Screen y grows downwards, so it is negated. With radius 100 and scale 2 the reach is 200: a
    // finger 300 pixels right is cut back to 200, giving axis 1 and a knob offset of 100 reference
    // pixels.
    axes_ = Vector2(offset.x / reach, -offset.y / reach);
    if (UiRect* const shown = knob.get()) shown->anchoredPosition = offset / pixelScale;
    Publish();
}

void Joystick::Publish() const {
    if (feed_ == 0) return;
    InputSystem* const input = InputSystem::Of(world());
    if (input == nullptr) return;
    input->SetAxisFeed(feed_, horizontalAxis, axes_.x);
    input->SetAxisFeed(feed_, verticalAxis, axes_.y);
}

void Joystick::AddFeed() {
    if (feed_ != 0) return;
    if (InputSystem* const input = InputSystem::Of(world())) {
        feed_ = input->AddAxisFeed();
        // A new feed starts from the current axes rather than waiting for the next drag.
        Publish();
    }
}

void Joystick::RemoveFeed() {
    if (feed_ == 0) return;
    if (InputSystem* const input = InputSystem::Of(world())) input->RemoveAxisFeed(feed_);
    feed_ = 0;
}

void Joystick::OnEnable() {
    if (wantsToFeed_) AddFeed();
}

void Joystick::OnDisable() {
    // Reset comes first because Publish needs the feed's number; after RemoveFeed the zeros would
    // not be sent.
    ResetAxes();
    RemoveFeed();
}

}  // namespace compline
