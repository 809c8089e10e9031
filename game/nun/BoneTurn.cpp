/*
 * Turns a direction into a signed, limited angle, eases a rotation towards it, and keeps a bone's
 * own last turn from being taken for its animation.
 */
#include "game/nun/BoneTurn.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace compline {

float BoneTurn::SignedAngle(const Vector3& target, const Vector3& bodyForward) {
    const float angle = Math::Angle(target, bodyForward);
    return Math::Cross(target, bodyForward).y < 0.0f ? -angle : angle;
}

// With limits -60 and 60, -80 becomes 280 and is raised to 300, which as a rotation is -60; 80 is
// cut to 60.
float BoneTurn::ClampAngle(float angle, const float from, const float to) {
    if (angle < 0.0f) angle += 360.0f;
    if (angle > 180.0f) return std::max(angle, from + 360.0f);
    return std::min(angle, to);
}

Quaternion BoneTurn::Ease(const Quaternion& from, const Quaternion& to, float t) {
    t = Math::Clamp01(t);
    // the shorter way round
    const Quaternion target = glm::dot(from, to) < 0.0f ? -to : to;
    const Quaternion blend = from * (1.0f - t) + target * t;
    const float length = glm::length(blend);
    return length > 1e-6f ? blend / length : to;
}

void BonePose::Rest(const Transform& bone) {
    rest_ = bone.localRotation();
}

Quaternion BonePose::Animated(const Transform& bone) const {
    const Quaternion now = bone.localRotation();
    return applied_ && now == lastApplied_ ? rest_ : now;
}

void BonePose::Apply(Transform& bone, const Quaternion& rotation) {
    bone.SetLocalRotation(rotation);
    // Read back from the bone, so that the exact comparison in Animated is against the stored
    // value.
    lastApplied_ = bone.localRotation();
    applied_ = true;
}

}  // namespace compline
