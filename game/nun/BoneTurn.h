#pragma once

#include "platform/core/Math.h"

namespace compline {

class Transform;

// What the Nun's neck and head share: the signed turn towards a target, the eased rotation and the
// bone's animated pose.
namespace BoneTurn {

// Degrees from the body's forward to the target, positive to her left and negative to her right.
float SignedAngle(const Vector3& target, const Vector3& bodyForward);

// An angle in [0, 360) kept between `from` (below zero) and `to`: to's side from 0 to 180, from's beyond.
float ClampAngle(float angle, float from, float to);

// The normalised linear blend from `from` towards `to` by the fraction t (clamped to [0, 1]); from
// may be the all-zero value, which blends straight to `to`.
Quaternion Ease(const Quaternion& from, const Quaternion& to, float t);

}  // namespace BoneTurn

// A bone turned on top of its animation. A clip that keys the bone re-poses it every frame; a bone
// that no playing clip keys keeps what was applied last, and then its rest pose stands for the
// animated one, so turns never pile up.
class BonePose {
public:
    void Rest(const Transform& bone);                  // the rest pose, at the first frame
    Quaternion Animated(const Transform& bone) const;  // this frame's pose before any turn
    void Apply(Transform& bone, const Quaternion& rotation);

private:
    Quaternion rest_{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion lastApplied_{1.0f, 0.0f, 0.0f, 0.0f};
    bool applied_ = false;
};

}  // namespace compline
