#pragma once

#include <map>
#include <vector>

#include <SDL_events.h>

#include "platform/input/InputSystem.h"
#include "platform/input/detail/Gamepads.h"

namespace compline {

// SDL's side of the input system, which the rest of the game never sees: the events the window
// hands over, queued for the next frame, the touch screen's finger ids and the pads.
class InputDevice {
public:
    static InputDevice& Of(InputSystem& input) { return *input.device_; }

    // The window hands every event over as it polls; they take effect at the next frame (the app's
    // background and focus notices at once, as a phone may stop the game right after them).
    void Handle(InputSystem& input, const SDL_Event& event);
    // The events handed over since the last frame, applied in order.
    void ApplyQueued(InputSystem& input);
    void ForgetTouches() { touchFingers_.clear(); }  // every finger was cancelled

    Gamepads& gamepads() { return gamepads_; }
    const Gamepads& gamepads() const { return gamepads_; }

private:
    void Apply(InputSystem& input, const SDL_Event& event);
    void ApplyMouse(InputSystem& input, const SDL_Event& event);
    void ApplyTouch(InputSystem& input, const SDL_Event& event);
    void ApplyKey(InputSystem& input, const SDL_Event& event);

    std::vector<SDL_Event> queued_;
    std::map<SDL_FingerID, int> touchFingers_;  // SDL's finger ids to ours
    Gamepads gamepads_;
};

// The one way SDL's events enter the input: the window's poll, and tests that fake a device.
namespace SdlInput {
inline void HandleEvent(InputSystem& input, const SDL_Event& event) {
    InputDevice::Of(input).Handle(input, event);
}
}  // namespace SdlInput

}  // namespace compline
