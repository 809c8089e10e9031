/*
 * Checks a collider's settings and carries their changes to Bullet. Enabling registers it with the
 * PhysicsWorld; disabling or destroying takes it out again. In between, placement_ picks the route
 * of a change: a part of a body marks that body's shape dirty, while a collider standing alone
 * writes to its own object_ or has the world replace it.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {

Collider::Collider() = default;

Collider::~Collider() {
    if (physics_ != nullptr) physics_->RemoveCollider(*this);
}

// placement and kind

void Collider::SetCenter(const Vector3& center) {
    if (!IsFinite(center)) {
        RejectInput(gameObject(), "center", "is not finite; ignored");
        return;
    }
    center_ = center;
    ShapeChanged();
}

void Collider::SetTrigger(const bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // The switch can change the placement itself: on a body, a solid collider is a part of the
    // shape and a trigger an object of its own.
    if (physics_ != nullptr && placement_ != Placement::None) physics_->ReplaceCollider(*this);
}

// surface

void Collider::SetFriction(const float friction) {
    if (!IsFinite(friction) || friction < 0.0f) {
        RejectInput(gameObject(), "friction", Log::Concat("must be zero or more; kept ", friction_));
        return;
    }
    friction_ = friction;
    if (object_ != nullptr) object_->setFriction(friction);
    // A part has no object_ to write to, so its body has to take in the new value.
    if (placement_ == Placement::Part && body_ != nullptr) body_->MarkShapeDirty();
}

void Collider::SetBounciness(const float bounciness) {
    if (!IsFinite(bounciness) || bounciness < 0.0f || bounciness > 1.0f) {
        RejectInput(gameObject(), "bounciness", Log::Concat("must be from 0 to 1; kept ", bounciness_));
        return;
    }
    bounciness_ = bounciness;
    if (object_ != nullptr) object_->setRestitution(bounciness);
    if (placement_ == Placement::Part && body_ != nullptr) body_->MarkShapeDirty();
}

// links

bool Collider::isInWorld() const {
    if (physics_ == nullptr) return false;
    physics_->Prepare();
    if (placement_ == Placement::Part) return body_ != nullptr && body_->HasPart(*this);
    return object_ != nullptr;
}

// lifecycle

void Collider::OnEnable() {
    PhysicsWorld::Of(world()).AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_ != nullptr) physics_->RemoveCollider(*this);
}

void Collider::OnObjectParentChanged() {
    // The new parents may put the collider below another Rigidbody, or below none, so its
    // placement has to be found anew.
    if (physics_ != nullptr && placement_ != Placement::None) physics_->ReplaceCollider(*this);
}

// for the shapes

void Collider::WorldPose(Vector3& position, Quaternion& rotation) const {
    position = transform().TransformPoint(center_);
    rotation = transform().rotation();
}

void Collider::ShapeChanged() {
    if (physics_ == nullptr) return;
    // A collider still waiting to be placed matches neither branch: it has no shape yet to renew.
    if (placement_ == Placement::Part && body_ != nullptr) {
        body_->MarkShapeDirty();
    } else if (placement_ == Placement::Alone) {
        physics_->ReplaceCollider(*this);
    }
}

}  // namespace compline
