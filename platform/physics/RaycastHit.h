#pragma once

#include "platform/core/Math.h"

namespace compline {

class Collider;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders; UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The result of a ray, sphere or capsule cast.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;  // from the origin, along the cast
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
    Transform* transform = nullptr;  // the body's transform, else the collider's
    int triangleIndex = -1;          // the triangle hit on a static mesh collider
};

}  // namespace compline
