/*
 * Builds rotations, vector operations and scalar blends on top of glm, with angles taken and
 * returned in degrees. Nothing is stored between calls except one constant identity quaternion.
 * Normalized turns a near-zero vector into exact zero; the rotation builders test for that and
 * fall back to the identity. Lerp and Slerp limit t and hand over to their unclamped twins, while
 * the angle helpers rest on Repeat and DeltaAngle.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace compline::Math {

const Quaternion& Identity() {
    static const Quaternion identity(1.0f, 0.0f, 0.0f, 0.0f);
    return identity;
}

Quaternion AngleAxis(const float degrees, const Vector3& axis) {
    const Vector3 unit = Normalized(axis);
    if (SqrMagnitude(unit) == 0.0f) return Identity();
    return glm::angleAxis(degrees * kDegToRad, unit);
}

Quaternion Euler(const Vector3& degrees) {
    const Quaternion yaw = glm::angleAxis(degrees.y * kDegToRad, Vectors::up);
    const Quaternion pitch = glm::angleAxis(degrees.x * kDegToRad, Vectors::right);
    const Quaternion roll = glm::angleAxis(degrees.z * kDegToRad, Vectors::forward);
    // The rightmost factor acts on a vector first, hence roll stands last.
    return glm::normalize(yaw * pitch * roll);
}

Quaternion Euler(const float x, const float y, const float z) {
    return Euler(Vector3(x, y, z));
}

namespace {
// fmod keeps the sign, so -30 stays -30 and becomes 330 in the next step; 725 becomes 5. A tiny
// negative angle plus 360 can round to 360 itself, so values within 1e-4 of a full turn become 0.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f - 1e-4f) degrees = 0.0f;
    return degrees;
}
}  // namespace

Vector3 ToEuler(const Quaternion& rotation) {
    // R = Ry * Rx * Rz; its columns are the rotated axes.
    const Quaternion q = glm::normalize(rotation);
    const Vector3 forward = q * Vectors::forward;
    const Vector3 right = q * Vectors::right;
    const Vector3 up = q * Vectors::up;
    // Roll and yaw leave forward.y unchanged, so it is -sin(pitch). Rounding can carry it just
    // past 1, where asin gives NaN.
    const float sinPitch = Clamp(-forward.y, -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Each atan2 below cancels a shared factor cos(pitch), which gets too small to divide out
    // accurately from about 89.7 degrees.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep roll at zero.
        yaw = std::atan2(-right.z, right.x);
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Normalized(forward);
    if (SqrMagnitude(z) == 0.0f) return Identity();
    Vector3 x = Cross(up, z);
    if (SqrMagnitude(x) < 1e-12f) {
        // Up and forward are parallel: pick any perpendicular right.
        x = Cross(std::abs(z.x) < 0.9f ? Vectors::right : Vectors::forward, z);
        // The second cross turns x a quarter turn about z, still perpendicular to it. Looking
        // straight up ends with right = -X and up = +Z.
        x = Cross(x, z);
    }
    x = Normalized(x);
    // The given up is only a hint: y is rebuilt from z and x because quat_cast needs perpendicular
    // unit axes.
    const Vector3 y = Cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) return Identity();
    const float cosine = Dot(a, b);
    // Below about 0.08 degrees the cross product is too short to give an axis, and a cosine above
    // 1 would make acos NaN.
    if (cosine > 1.0f - 1e-6f) return Identity();
    // Opposite vectors have no unique axis, so take a half turn about one perpendicular to a; the
    // second choice serves when a lies along X.
    if (cosine < -1.0f + 1e-6f) {
        Vector3 axis = Cross(Vectors::right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(Vectors::up, a);
        return glm::angleAxis(kPi, Normalized(axis));
    }
    return glm::angleAxis(std::acos(cosine), Normalized(Cross(a, b)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so abs picks the shorter way. The dot product is the cosine
    // of half the angle, hence the doubling below.
    const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, const float t) {
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, const float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, const float maxDegrees) {
    const float angle = Angle(from, to);
    // Angle reports 0 below about 0.16 degrees, so this both avoids the division and lands exactly
    // on the target.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // A zero cross product counts as positive, so opposite vectors give +180.
    const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
float Magnitude(const Vector3& v) {
    return std::sqrt(glm::dot(v, v));
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}

Vector3 Normalized(const Vector3& v) {
    const float length = Magnitude(v);
    // Callers compare the result with exact zero to detect a vector without direction.
    return length > 1e-5f ? v / length : Vectors::zero;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = SqrMagnitude(planeNormal);
    if (sqr < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length.
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, const float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = Magnitude(delta);
    // The zero test matters only for a negative maxDistance, where the first test fails and the
    // division below would be 0 / 0.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, const float t) {
    return a + (b - a) * t;
}
Vector3 Lerp(const Vector3& a, const Vector3& b, const float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float Clamp(const float value, const float low, const float high) {
    // If low exceeds high the result is low. A NaN value fails the comparison in min and comes out
    // as high.
    return std::max(low, std::min(high, value));
}
float Clamp01(const float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float LerpUnclamped(const float a, const float b, const float t) {
    return a + (b - a) * t;
}
float Lerp(const float a, const float b, const float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float InverseLerp(const float a, const float b, const float value) {
    // Also works with descending ends: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(const float current, const float target, const float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(const float t, const float length) {
    // floor rounds down for negatives too, so Repeat(-30, 360) is 330. Rounding can make the
    // result equal length itself.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(const float t, const float length) {
    const float repeated = Repeat(t, length * 2.0f);
    // For t = 5 and length 3, repeated is 5 and the result is 3 - 2 = 1.
    return length - std::abs(repeated - length);
}

float DeltaAngle(const float current, const float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and then
    // drops to -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(const float a, const float b, const float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(const float current, const float target, const float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Only a target strictly within reach is returned as given. Otherwise the result counts on
    // from current: from 350 towards 10 by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(const float from, const float to, float t) {
    t = Clamp01(t);
    // The cubic has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(const float a, const float b) {
    // The tolerance is a millionth of the larger magnitude, but at least 8e-6, which governs up to
    // magnitude 8.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

}  // namespace compline::Math
