#pragma once

#include "game/nun/BoneTurn.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class ZombieBehaviour;

// On the Nun's head bone: while she chases, and while she stands blocked, turns the head towards
// the player's eyes within its limits, after the animation has posed her.
class HeadBehaviour final : public Behaviour {
public:
    // scene fields
    float smoothRotation = 10;  // easing rate, per second
    int minAngle = -60;         // degrees, the clamp of the turn
    int maxAngle = 60;
    Vector3 turnAxis{0.0f, 0.0f, 1.0f};  // the bone's local axis that turns it towards her left

    Ref<ZombieBehaviour> nun;  // found on the root of the bone's hierarchy
    float rotationAngle = 0;   // degrees
    Quaternion currentRotation{0.0f, 0.0f, 0.0f, 0.0f};

    Vector3 GetPlayerDirection() const;
    static float ClampAngle(float angle, float from, float to) {
        return BoneTurn::ClampAngle(angle, from, to);
    }

    // lifecycle
    void Start() override;
    void LateUpdate() override;

private:
    BonePose pose_;
};

}  // namespace compline
