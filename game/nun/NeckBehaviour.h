#pragma once

#include "game/nun/BoneTurn.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class ZombieBehaviour;

// On the Nun's neck bone: after the animation has posed her, turns the neck towards the noise she
// hears or the player she sees or chases, easing in and back out.
class NeckBehaviour final : public Behaviour {
public:
    // scene fields
    float smoothRotation = 10;           // easing rate, per second
    Vector3 turnAxis{1.0f, 0.0f, 0.0f};  // the bone's local axis that turns it towards her left

    Ref<ZombieBehaviour> nun;                            // found on the root of the bone's hierarchy
    float rotationAngle = 0;                             // degrees, the last turn
    Quaternion currentRotation{0.0f, 0.0f, 0.0f, 0.0f};  // the eased local rotation

    Vector3 GetNoiseDirection() const;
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
