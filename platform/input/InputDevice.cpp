// SDL's events into the input system.
#include "platform/input/detail/InputDevice.h"

#include "platform/input/detail/KeyNames.h"

namespace compline {

// Sorts events by when they must act: pause notices go straight to SetPaused, other window events
// are dropped, and the rest wait in queued_ for ApplyQueued, which GatherFrame calls. Losing focus
// and then entering the background pauses only once, because SetPaused ignores a state it already
// has.
void InputDevice::Handle(InputSystem& input, const SDL_Event& event) {
    // A phone may stop the game right after these, before the next frame: they act at once.
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
            input.SetPaused(true, false);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            input.SetPaused(false, false);
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.SetPaused(true, false);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetPaused(false, false);
            return;
        default:
            queued_.push_back(event);
    }
}

void InputDevice::ApplyQueued(InputSystem& input) {
    std::vector<SDL_Event> events;
    // Swapped out first, so an event queued while these are applied waits for the next call
    // instead of changing the vector being walked.
    events.swap(queued_);
    for (const SDL_Event& event : events)
        Apply(input, event);
}

void InputDevice::Apply(InputSystem& input, const SDL_Event& event) {
    // The gamepads take device and axis events; for their button events they answer false, and
    // those are handled below as keys.
    if (gamepads_.HandleEvent(event)) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            ApplyMouse(input, event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            ApplyTouch(input, event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            ApplyKey(input, event);
            break;
        case SDL_TEXTINPUT:
            if (!input.textInputActive_) break;
            input.typedText_ += event.text.text;
            input.recorder_.Text(event.text.text, input.recordTime());
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            input.PressKey(KeyNames::OfGamepadButton(event.cbutton.button), false);
            break;
        case SDL_CONTROLLERBUTTONUP:
            input.ReleaseKey(KeyNames::OfGamepadButton(event.cbutton.button));
            break;
        default:
            break;
    }
}

void InputDevice::ApplyMouse(InputSystem& input, const SDL_Event& event) {
    constexpr int kMouse = InputSystem::kMouseFinger;
    // On touch screens SDL also reports each finger as a mouse; the finger itself counts.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // The mouse is a finger only while its left button is down; moving it otherwise touches
        // nothing.
        if (input.FindFinger(kMouse) != nullptr)
            input.MoveFinger(kMouse, input.FromPoints(event.motion.x, event.motion.y));
        // Adds up over the motion events of a frame; GatherFrame sets it back to zero.
        if (input.rightButtonHeld_)
            input.mouseLook_ += input.FromPoints(event.motion.xrel, event.motion.yrel);
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return;
    const Vector2 position = input.FromPoints(event.button.x, event.button.y);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
        if (down) {
            input.LandFinger(kMouse, position, false);
        } else {
            input.LiftFinger(kMouse, position);
        }
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        input.rightButtonHeld_ = down;
    }
}

void InputDevice::ApplyTouch(InputSystem& input, const SDL_Event& event) {
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, reported again as a finger
    // SDL gives finger positions as fractions of the window: x = 0.25 on a screen 1080 pixels wide
    // is 270.
    const Vector2 position(event.tfinger.x * input.screenPixels_.x, event.tfinger.y * input.screenPixels_.y);
    const SDL_FingerID sdlFinger = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN) {
        // Searching from 1 leaves the mouse its own id. When too many fingers are down the result
        // is -1 and the finger is not remembered, so its later motion and lift are dropped below.
        const int finger = input.LandFinger(input.FreeFingerId(1), position, false);
        if (finger >= 0) touchFingers_[sdlFinger] = finger;
        return;
    }
    const auto known = touchFingers_.find(sdlFinger);
    if (known == touchFingers_.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        input.MoveFinger(known->second, position);
    } else {
        input.LiftFinger(known->second, position);
        // SDL may use the id again for a later finger, which must not find this entry. It goes
        // last because the lift still reads the finger from it.
        touchFingers_.erase(known);
    }
}

void InputDevice::ApplyKey(InputSystem& input, const SDL_Event& event) {
    const std::string name = KeyNames::Of(event.key.keysym.sym);
    if (event.type == SDL_KEYUP) {
        input.ReleaseKey(name);
    } else if (event.key.repeat == 0) {
        // Repeats are left out although PressKey ignores a held key: after a pause has released
        // the keys, a repeat would otherwise count as a new press.
        input.PressKey(name, false);
    }
}

}  // namespace compline
