#include "platform/nav/CapsuleMover.h"

#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterController.h"

namespace compline {
namespace {
// On the ground the capsule is still pushed down a little, so that it follows slopes and steps down
// instead of walking off them into the air.
constexpr float kGroundedFallSpeed = 2.0f;
}  // namespace

CapsuleMover::CapsuleMover(CharacterController& capsule) : capsule_(&capsule) {}

void CapsuleMover::Move(NavAgent& agent, const Vector3& horizontal, const float deltaTime) {
    CharacterController* capsule = capsule_.get();
    if (capsule == nullptr || !capsule->isActiveAndEnabled()) return;
    if (capsule->isGrounded()) {
        fallSpeed_ = kGroundedFallSpeed;
    } else {
        fallSpeed_ += agent.gravity * deltaTime;
    }
    capsule->Move(Vector3(horizontal.x, -fallSpeed_ * deltaTime, horizontal.z));
}

bool CapsuleMover::isGrounded() const {
    return capsule_ && capsule_->isGrounded();
}

}  // namespace compline
