/*
 * Builds SDL events by hand, so that tests can feed the input code without a window or a device.
 * Each event starts zeroed and only the fields set here carry a value, so code that reads another
 * field sees 0.
 */
#pragma once

#include <SDL.h>

#include "platform/core/Math.h"
#include "platform/input/detail/InputDevice.h"

namespace compline::testing_input {

// The default device 0 stands for a real mouse; pass SDL_TOUCH_MOUSEID for a mouse event that SDL
// makes from a finger. Fractions of a pixel are cut off.
inline SDL_Event MouseButton(const Uint32 type, const float x, const float y,
                             const Uint8 button = SDL_BUTTON_LEFT, const Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = static_cast<Sint32>(x);
    event.button.y = static_cast<Sint32>(y);
    return event;
}

// The relative motion is passed on as given, not worked out from the position, so the caller keeps
// the two in step.
inline SDL_Event MouseMotion(const float x, const float y, const float dx, const float dy,
                             const Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = static_cast<Sint32>(x);
    event.motion.y = static_cast<Sint32>(y);
    event.motion.xrel = static_cast<Sint32>(dx);
    event.motion.yrel = static_cast<Sint32>(dy);
    return event;
}

// x and y as fractions of the screen, as SDL reports fingers.
inline SDL_Event FingerEvent(const Uint32 type, const SDL_FingerID finger, const float x, const float y,
                             const SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

inline SDL_Event Key(const Uint32 type, const SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
}

inline SDL_Event StickAxis(const Uint8 axis, const float value, const SDL_JoystickID pad = 7) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = axis;
    // The value must lie within -1 to 1: 1 becomes 32767, the most that 16 bits hold, and -1
    // becomes -32767.
    event.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return event;
}

inline SDL_Event TextTyped(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Cuts a text that is too long for the event's fixed buffer and always ends it with a null.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}

}  // namespace compline::testing_input
