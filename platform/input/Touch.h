#pragma once

#include "platform/core/Math.h"

namespace compline {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The finger has left the screen, lifted or taken away by the system.
inline bool IsEnd(const TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// One finger on the screen in this frame, in framebuffer pixels from the top left. The mouse's left
// button is finger 0; a finger that lands and lifts within one frame is seen as Began, then Ended in
// the next frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};          // moved since the last frame
    Vector2 startPosition{0.0f};  // where it landed
    bool scripted = false;        // played from the input timeline
};

}  // namespace compline
