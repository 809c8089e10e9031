#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace compline {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, seen from the collider that receives the callback.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // from the other collider towards this one
    float separation = 0.0f;  // negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter, Stay and Exit receive: the other side of a contact. The pointers are
// valid during the callback.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // its body, if it has one
    GameObject* gameObject = nullptr;    // the other collider's object
    Transform* transform = nullptr;      // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;  // empty on exit
    Vector3 impulse{0.0f};               // total impulse of this step's contact on this side
    Vector3 relativeVelocity{0.0f};      // the other's velocity minus this one's, before the step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(const int index) const {
        return contacts[static_cast<std::size_t>(index)];
    }
};

}  // namespace compline
