#pragma once

#include "platform/core/Math.h"

namespace compline {

class NavAgent;

// How an agent's body goes where the agent steers it: a character capsule, or the bare transform.
class NavMover {
public:
    virtual ~NavMover() = default;

    // Moves the agent's object by a horizontal motion and lets gravity act on it for the time given.
    virtual void Move(NavAgent& agent, const Vector3& horizontal, float deltaTime) = 0;
    virtual bool isGrounded() const = 0;
};

}  // namespace compline
