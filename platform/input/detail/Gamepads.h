#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

union SDL_Event;
struct _SDL_GameController;

namespace compline {

// The game controllers: opened as they are plugged in, closed as they go. Their sticks are read
// from the events, with a round dead zone, in SDL's orientation (x right, y down).
class Gamepads {
public:
    Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Starts SDL's controller support; pads already plugged in then report in as added.
    void Open();

    // Takes device and stick events; false for every other event.
    bool HandleEvent(const SDL_Event& event);

    // sticks, the largest over all pads, each coordinate in [-1, 1]
    Vector2 leftStick() const { return Strongest(0); }
    Vector2 rightStick() const { return Strongest(1); }

private:
    struct Subsystem;
    struct ControllerCloser {
        void operator()(_SDL_GameController* controller) const;
    };
    struct Pad {
        std::int32_t instanceId = -1;
        std::unique_ptr<_SDL_GameController, ControllerCloser> controller;  // null for pads only heard of
        std::array<Vector2, 2> sticks{Vector2(0.0f), Vector2(0.0f)};        // raw, before the dead zone
    };

    Pad& PadOf(std::int32_t instanceId);
    Vector2 Strongest(int stick) const;

    std::unique_ptr<Subsystem> subsystem_;  // first in, last out
    std::vector<Pad> pads_;
};

}  // namespace compline
