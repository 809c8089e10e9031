#include "platform/nav/TransformMover.h"

#include <algorithm>
#include <optional>

#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavigationSystem.h"

namespace compline {

void TransformMover::Move(NavAgent& agent, const Vector3& horizontal, const float deltaTime) {
    Transform& transform = agent.transform();
    Vector3 position = transform.position() + Vector3(horizontal.x, 0.0f, horizontal.z);
    const NavigationSystem* navigation = NavigationSystem::Of(agent.world());
    const float pivotHeight = transform.position().y - agent.feet().y;  // the feet move with the object
    const Vector3 feet = position - Vectors::up * pivotHeight;
    const std::optional<float> ground = navigation != nullptr ? navigation->GroundHeight(feet) : std::nullopt;
    if (!ground) {
        // Off the graph there is nothing to stand on, nor anything to fall to.
        fallSpeed_ = 0.0f;
        grounded_ = false;
        transform.SetPosition(position);
        return;
    }
    // Within a step of the surface the feet keep to it, up or down; higher up they fall.
    const float step = navigation->settings().agentClimb;
    if (feet.y - *ground > step) {
        fallSpeed_ += agent.gravity * deltaTime;
        position.y = std::max(position.y - fallSpeed_ * deltaTime, *ground + pivotHeight);
        grounded_ = position.y <= *ground + pivotHeight;
    } else {
        position.y = *ground + pivotHeight;
        grounded_ = true;
    }
    if (grounded_) fallSpeed_ = 0.0f;
    transform.SetPosition(position);
}

}  // namespace compline
