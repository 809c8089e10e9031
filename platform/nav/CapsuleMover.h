#pragma once

#include "platform/core/Ref.h"
#include "platform/nav/NavMover.h"

namespace compline {

class CharacterController;

// Moves the agent with its character capsule, which slides along walls and climbs steps; gravity
// pulls it down while it is off the ground and keeps it pressed to the floor while on it.
class CapsuleMover final : public NavMover {
public:
    explicit CapsuleMover(CharacterController& capsule);

    void Move(NavAgent& agent, const Vector3& horizontal, float deltaTime) override;
    bool isGrounded() const override;

private:
    Ref<CharacterController> capsule_;
    float fallSpeed_ = 0.0f;
};

}  // namespace compline
