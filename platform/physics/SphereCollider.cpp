/*
 * Turns a local radius and an object's scale into a Bullet sphere and its volume, refusing radii
 * that are not finite and above zero.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {

void SphereCollider::SetRadius(const float radius) {
    // A refused value leaves the old radius in place and does not report a shape change.
    if (!IsFinite(radius) || radius <= 0.0f) {
        RejectInput(gameObject(), "radius", "must be above zero; ignored");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

// Abs keeps mirrored objects positive: radius 0.5 at scale (1, -3, 2) gives 0.5 * 3 = 1.5.
float SphereCollider::WorldRadius(const Vector3& scale) const {
    const Vector3 size = glm::abs(scale);
    return radius_ * std::max({size.x, size.y, size.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale,
                                                              const bool /*onBody*/) const {
    const float radius = WorldRadius(scale);
    // A valid radius_ can still fail here, for instance when all three scales are zero.
    if (!IsFinite(radius) || radius <= 0.0f) {
        RejectInput(gameObject(), "radius",
                    "times its object's scale is not above zero; the ball stays out of the world");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(radius);
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float radius = WorldRadius(scale);
    return 4.0f / 3.0f * Math::kPi * radius * radius * radius;
}

}  // namespace compline
