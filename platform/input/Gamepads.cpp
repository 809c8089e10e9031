/*
 * Keeps one entry per controller with its two stick positions, fed by SDL events, and answers with
 * the stick pushed furthest. Open starts SDL's controller subsystem and has to come before the
 * added events, which otherwise open nothing. Button events are not taken here: HandleEvent
 * returns false for them and the caller turns them into keys. Positions are stored raw, and the
 * dead zone is applied only when Strongest reads them.
 */
#include "platform/input/detail/Gamepads.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/core/Log.h"

namespace compline {
namespace {

constexpr float kDeadZone = 0.2f;  // of the stick's travel: worn sticks rest a little off centre

// Sint16 reaches one step further down than up: -32768 / 32767 is just past -1 and is cut off.
float Normalized(const Sint16 value) {
    return std::max(-1.0f, static_cast<float>(value) / 32767.0f);
}

Vector2 WithDeadZone(const Vector2 raw) {
    const float magnitude = glm::length(raw);
    if (magnitude < kDeadZone) return Vector2(0.0f);
    // Stretches what lies beyond the dead zone over 0 to 1, so that the value does not jump at its
    // edge: 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. The limit keeps corners, whose raw length can
    // pass 1, at a length of 1.
    const float scaled = std::min(1.0f, (magnitude - kDeadZone) / (1.0f - kDeadZone));
    return raw / magnitude * scaled;
}

}  // namespace

struct Gamepads::Subsystem {
    bool ready = false;
    Subsystem() {
        ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!ready) Log::Warning("game controllers are not available: ", SDL_GetError());
    }
    ~Subsystem() {
        // SDL counts the starts of a subsystem, so only a start that worked is matched by a stop.
        if (ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
};

void Gamepads::ControllerCloser::operator()(_SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

Gamepads::Gamepads() = default;

Gamepads::~Gamepads() {
    pads_.clear();  // the controllers close before the subsystem stops
    subsystem_.reset();
}

void Gamepads::Open() {
    // A failed start is kept too, so it is warned about once and not tried again.
    if (!subsystem_) subsystem_ = std::make_unique<Subsystem>();
}

bool Gamepads::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            if (!subsystem_ || !subsystem_->ready) return true;
            SDL_GameController* const opened = SDL_GameControllerOpen(event.cdevice.which);
            if (opened == nullptr) {
                Log::Warning("cannot open game controller ", event.cdevice.which, ": ", SDL_GetError());
                return true;
            }
            // An added event carries a device index, while the later events name the controller by
            // its instance id.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
            PadOf(id).controller.reset(opened);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // The stick values go with the entry, so a stick held while unplugging does not keep
            // steering.
            std::erase_if(pads_, [&](const Pad& pad) { return pad.instanceId == event.cdevice.which; });
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Pad& pad = PadOf(event.caxis.which);
            const float value = Normalized(event.caxis.value);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    pad.sticks[0].x = value;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    pad.sticks[0].y = value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    pad.sticks[1].x = value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad.sticks[1].y = value;
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

Gamepads::Pad& Gamepads::PadOf(const std::int32_t instanceId) {
    for (Pad& pad : pads_) {
        if (pad.instanceId == instanceId) return pad;
    }
    Pad& added = pads_.emplace_back();
    added.instanceId = instanceId;
    return added;
}

Vector2 Gamepads::Strongest(const int stick) const {
    Vector2 strongest(0.0f);
    for (const Pad& pad : pads_) {
        const Vector2 value = WithDeadZone(pad.sticks[static_cast<std::size_t>(stick)]);
        // Pads are not added together; of two equal pushes the earlier pad's stays.
        if (glm::length(value) > glm::length(strongest)) strongest = value;
    }
    return strongest;
}

}  // namespace compline
