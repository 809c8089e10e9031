#pragma once

#include <cmath>
#include <string_view>

#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"

namespace compline {

class GameObject;

// The game's maths and Bullet's are both handedness-neutral arithmetic, so values pass straight
// through, quaternion components included.
inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

// Bad input never reaches Bullet: the value is refused with one error line per object and field,
// naming the object.
void RejectInput(const GameObject& object, std::string_view field, std::string_view why);

}  // namespace compline
