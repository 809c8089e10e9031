#pragma once

#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Fadeable.h"
#include "platform/tween/Tween.h"
#include "platform/tween/VolumeControl.h"

namespace compline {

class Object;
class Transform;

// How a rotation tween to Euler angles turns: the short way (slerp), or through the angles as
// written, so that a yaw from 0 to 720 spins twice.
enum class RotateMode { Fast, FastBeyond360 };

// The tweens game code starts. The first argument is the target: its destruction stops the tween
// without touching anything, and Kill(target) finds the tween by it. Transform tweens key on the
// Transform. Start values are read when the delay ends.
namespace Tweens {

// position, in the world or local to the parent
Tween Move(Transform& target, const Vector3& endPosition, float duration);
Tween MoveLocal(Transform& target, const Vector3& endPosition, float duration);
Tween MoveX(Transform& target, float endX, float duration);  // one coordinate; the others stay free
Tween MoveY(Transform& target, float endY, float duration);
Tween MoveZ(Transform& target, float endZ, float duration);
Tween MoveLocalX(Transform& target, float endX, float duration);
Tween MoveLocalY(Transform& target, float endY, float duration);
Tween MoveLocalZ(Transform& target, float endZ, float duration);

// rotation and scale
Tween Rotate(Transform& target, const Quaternion& endRotation, float duration);
Tween Rotate(Transform& target, const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateLocal(Transform& target, const Quaternion& endRotation, float duration);
Tween RotateLocal(Transform& target, const Vector3& endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween LookAt(Transform& target, const Vector3& worldPoint, float duration, const Vector3& up = Vectors::up);
Tween Scale(Transform& target, const Vector3& endScale, float duration);
Tween Scale(Transform& target, float endScale, float duration);

// Shakes of the local pose about the pose at the start, ending exactly there: about `vibrato`
// swings per second, each turned up to `randomness` degrees from straight back across the start,
// drawn from the world's random engine. Rotation strength is in degrees per Euler axis, position
// strength in metres per axis. Linear unless eased otherwise.
Tween ShakeRotation(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.0f, bool fadeOut = true);

// any value, through a getter and a setter; the owner is the target
Tween To(const Object& owner, std::function<float()> getter, std::function<void(float)> setter,
         float endValue, float duration);
Tween To(const Object& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
         const Vector3& endValue, float duration);
Tween To(const Object& owner, std::function<Color()> getter, std::function<void(Color)> setter,
         const Color& endValue, float duration);

// alpha and volume; the target is a behaviour as well
Tween Fade(Fadeable& target, float endAlpha, float duration);
Tween FadeVolume(VolumeControl& target, float endVolume, float duration);

// by target: Kill returns how many tweens it ended
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

}  // namespace Tweens
}  // namespace compline
