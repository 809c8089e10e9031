/*
 * Turns a box's size and its object's scale into a Bullet shape and a volume. The size is stored
 * unscaled and the scale comes in only when a shape or volume is asked for, so CreateShape tests
 * the product again.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
// Bullet rounds a box's corners by its margin, taken from inside the box; thin boxes keep a thin one.
constexpr float kMarginShare = 0.25f;
}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    // NaN compares false with everything, so the tests against zero alone would let it through.
    if (!IsFinite(size) || size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        RejectInput(gameObject(), "size", "must be above zero on every side; ignored");
        return;
    }
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale,
                                                           const bool /*onBody*/) const {
    // Bullet takes half sides; a mirrored object still gets a positive one: size 2 at scale -3
    // gives 3.
    const Vector3 half = 0.5f * size_ * glm::abs(scale);
    if (!IsFinite(half) || half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) {
        RejectInput(gameObject(), "size",
                    "times its object's scale is not above zero; the box stays out of the world");
        return nullptr;
    }
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Only ever lowers the margin: a smallest half side of 0.02 caps it at 0.005.
    box->setMargin(std::min(box->getMargin(), kMarginShare * std::min({half.x, half.y, half.z})));
    return box;
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 sides = size_ * glm::abs(scale);
    return sides.x * sides.y * sides.z;
}

}  // namespace compline
