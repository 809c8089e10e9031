#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"

namespace compline {

class World;
struct TimelineEvent;

// What the autopilot does with the device, and nothing else: it holds the stick, drags a finger on
// the right of the screen to look, and taps the head-up display's named controls. Every gesture
// goes into the input system as a timeline event for the next frame, the same path a script and a
// finger take, so that a recording of the run plays back exactly.
class AutopilotHands {
public:
    explicit AutopilotHands(World& world);

    // the stick, held until it changes; each axis in [-1, 1]
    void HoldStick(Vector2 axes);
    Vector2 stick() const { return stick_; }

    // A drag that turns the look by these degrees (yaw to the right, pitch downwards); the finger
    // lands, moves in one frame and lifts in the next, and a new drag waits for it to be gone.
    bool Turn(float yawDegrees, float pitchDegrees);
    bool fingerOnScreen() const;

    // a tap on a control of the head-up display ("action", "release", "fasthide", ...)
    void Press(std::string_view control);

    int gestures() const { return gestures_; }  // how many events it has given

    void Send(TimelineEvent& event);  // any gesture, as the next frame's input

private:
    static constexpr float kStickStep = 0.02f;                         // finer changes are not worth an event
    static constexpr float kMaxTurnPixels = 380.0f;                    // a drag's reach across the screen
    static constexpr std::int64_t kFramesPerDrag = 3;                  // lands, moves, lifts
    static constexpr float kDragStartX = 0.667f, kDragStartY = 0.45f;  // of the screen, right of the stick

    float PixelsPerDegree() const;

    World& world_;
    Vector2 stick_{0.0f};
    std::int64_t dragFrame_ = -kFramesPerDrag;  // the frame the last drag was given in
    int gestures_ = 0;
};

}  // namespace compline
