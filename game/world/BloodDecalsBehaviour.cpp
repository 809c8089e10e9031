/*
 * Gives each direct child a random whole-degree turn about its local z axis, replacing its earlier
 * local rotation on every enabling.
 */
#include "game/world/BloodDecalsBehaviour.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace compline {

void BloodDecalsBehaviour::OnEnable() {
    Transform& group = transform();
    for (std::size_t i = 0; i < group.childCount(); ++i)
        group.GetChild(i).SetLocalEulerAngles(
            Vector3(0.0f, 0.0f, static_cast<float>(random().Range(0, 360))));
}

}  // namespace compline
