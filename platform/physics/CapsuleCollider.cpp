/*
 * Turns a capsule's radius, height and direction, with its object's scale, into a Bullet shape and
 * a volume. Both go through WorldSize, so they agree on the scaled measures, while the setters
 * keep unscaled values and call ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {

void CapsuleCollider::SetRadius(const float radius) {
    if (!IsFinite(radius) || radius <= 0.0f) {
        RejectInput(gameObject(), "radius", "must be above zero; ignored");
        return;
    }
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(const float height) {
    if (!IsFinite(height) || height <= 0.0f) {
        RejectInput(gameObject(), "height", "must be above zero; ignored");
        return;
    }
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(const Direction direction) {
    direction_ = direction;
    ShapeChanged();
}

// The wider of the two scales across the axis sets the radius, as a capsule's section must stay
// round, and the height is raised to twice the radius at least, so the distance between the ends
// never falls below zero. Along Y, radius 0.5 and height 2 at scale (3, 1, 2) give 1.5 and 3: a
// ball.
void CapsuleCollider::WorldSize(const Vector3& scale, float& radius, float& height) const {
    const Vector3 size = glm::abs(scale);
    const int axis = static_cast<int>(direction_);
    const float across = std::max(size[(axis + 1) % 3], size[(axis + 2) % 3]);
    radius = radius_ * across;
    height = std::max(height_ * size[axis], 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale,
                                                               const bool /*onBody*/) const {
    float radius = 0.0f;
    float height = 0.0f;
    WorldSize(scale, radius, height);
    if (!IsFinite(radius) || !IsFinite(height) || radius <= 0.0f) {
        RejectInput(gameObject(), "radius",
                    "times its object's scale is not above zero; the capsule stays out of the world");
        return nullptr;
    }
    const float between = height - 2.0f * radius;  // the distance between the centres of the ends
    switch (direction_) {
        case Direction::X:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case Direction::Y:
            return std::make_unique<btCapsuleShape>(radius, between);
        case Direction::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
    }
    // Reached only by a direction outside the enum.
    return nullptr;
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float radius = 0.0f;
    float height = 0.0f;
    WorldSize(scale, radius, height);
    // A cylinder between the ends plus one ball made of both: radius 0.5 and height 2 give about
    // 1.31.
    return Math::kPi * radius * radius * (height - 2.0f * radius + 4.0f / 3.0f * radius);
}

}  // namespace compline
