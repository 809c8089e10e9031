/*
 * Blends and extrapolates the floats, vectors, colours and rotations that value drivers animate; t
 * is not clamped, so progress outside 0 to 1 overshoots the ends.
 */
#include "platform/tween/TweenDriver.h"

namespace compline::TweenValues {

// Weighted sums rather than from + (to - from) * t, so that t = 1 gives `to` to the last bit.
float Interpolate(const float from, const float to, const float t) {
    return from * (1.0f - t) + to * t;
}

Vector3 Interpolate(const Vector3& from, const Vector3& to, const float t) {
    return from * (1.0f - t) + to * t;
}

Color Interpolate(const Color& from, const Color& to, const float t) {
    return {Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t), Interpolate(from.b, to.b, t),
            Interpolate(from.a, to.a, t)};
}

Quaternion Interpolate(const Quaternion& from, const Quaternion& to, const float t) {
    // The ends are returned as they are, since a slerp's rounding could leave the final rotation
    // slightly off.
    if (t == 0.0f) return from;
    if (t == 1.0f) return to;
    return Math::SlerpUnclamped(from, to, t);
}

float Extend(const float from, const float to) {
    return to + (to - from);
}

Vector3 Extend(const Vector3& from, const Vector3& to) {
    return to + (to - from);
}

Color Extend(const Color& from, const Color& to) {
    return {Extend(from.r, to.r), Extend(from.g, to.g), Extend(from.b, to.b), Extend(from.a, to.a)};
}

Quaternion Extend(const Quaternion& from, const Quaternion& to) {
    // The turn from `from` to `to`, applied once more after `to`: 0 to 90 degrees about one axis
    // gives 180.
    const Quaternion step = to * glm::inverse(from);
    return glm::normalize(step * to);
}

}  // namespace compline::TweenValues
