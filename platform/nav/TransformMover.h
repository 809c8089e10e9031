#pragma once

#include "platform/nav/NavMover.h"

namespace compline {

// Moves the agent's transform itself, for agents without a capsule: the graph's surface is the
// ground, which the feet follow down steps and slopes and fall to from higher up.
class TransformMover final : public NavMover {
public:
    void Move(NavAgent& agent, const Vector3& horizontal, float deltaTime) override;
    bool isGrounded() const override { return grounded_; }

private:
    float fallSpeed_ = 0.0f;
    bool grounded_ = false;
};

}  // namespace compline
