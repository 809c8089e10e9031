/*
 * Holds a body to another body, or to a fixed place in the world, by a Bullet hinge that is
 * rebuilt on demand. Setters store a value and call Changed, which marks the joint dirty and tells
 * the PhysicsWorld. RebuildIfNeeded later compares the bodies and their versions with those last
 * built, drops a stale constraint and calls Build if both ends are ready. The other side's frame
 * is measured once and kept across rebuilds until the anchor, axis or connected body is set.
 */
#include "platform/physics/HingeJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
btTransform UnscaledPose(const Transform& transform) {
    // Bullet frames carry no scale, so Build multiplies the anchor by lossyScale instead: an
    // anchor of (1, 0, 0) at scale 2 lies 2 units out.
    return ToBullet(transform.position(), transform.rotation());
}
}  // namespace

// A frame given in a body's object, in the body's own (centre of mass) frame.
btTransform HingeJoint::BodyFrame(const Rigidbody& body, const btTransform& inObject) {
    // Bullet places a body by its centre of mass. With that at (0, 1, 0) and no principal
    // rotation, an anchor at (0, 3, 0) becomes (0, 2, 0).
    return ToBullet(body.centerOfMass_, body.principalRotation_).inverse() * inObject;
}

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
    if (physics_ != nullptr) physics_->RemoveJoint(*this);
}

// lifecycle

void HingeJoint::OnEnable() {
    PhysicsWorld::Of(world()).AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (physics_ != nullptr) physics_->RemoveJoint(*this);
}

// the hinge

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    // Remembers that a body was asked for. Once that body is destroyed connectedBody_ reads null,
    // which would otherwise look like a hinge to the world.
    connected_ = body != nullptr;
    framed_ = false;
    Changed();
}

void HingeJoint::SetAnchor(const Vector3& anchor) {
    if (!IsFinite(anchor)) {
        RejectInput(gameObject(), "anchor", "is not finite; ignored");
        return;
    }
    anchor_ = anchor;
    framed_ = false;
    Changed();
}

void HingeJoint::SetAxis(const Vector3& axis) {
    // Too short an axis gives no direction; the bound on the square means a length of about
    // 0.000001.
    if (!IsFinite(axis) || Math::SqrMagnitude(axis) < 1e-12f) {
        RejectInput(gameObject(), "axis", "must be finite and not zero; ignored");
        return;
    }
    axis_ = axis;
    framed_ = false;
    Changed();
}

void HingeJoint::SetUseLimits(const bool useLimits) {
    useLimits_ = useLimits;
    // framed_ stays as it is here and in SetLimits, so new limits count from the same zero angle.
    Changed();
}

void HingeJoint::SetLimits(const float minAngle, const float maxAngle) {
    if (!IsFinite(minAngle) || !IsFinite(maxAngle) || minAngle > maxAngle) {
        RejectInput(gameObject(), "limits", "need finite angles with min <= max; ignored");
        return;
    }
    minAngle_ = minAngle;
    maxAngle_ = maxAngle;
    Changed();
}

// state

bool HingeJoint::isConnected() const {
    if (physics_ == nullptr) return false;
    physics_->Prepare();
    return constraint_ != nullptr;
}

float HingeJoint::angle() const {
    if (!isConnected()) return 0.0f;
    return constraint_->getHingeAngle() * Math::kRadToDeg;
}

// Bullet's side

void HingeJoint::Changed() {
    // Nothing is rebuilt here, so several settings changed in a row cost one rebuild.
    dirty_ = true;
    if (physics_ != nullptr) physics_->JointsChanged();
}

bool HingeJoint::Joins(const Rigidbody& body) const {
    // Asks about the bodies the constraint was built on, which may differ from connectedBody_
    // until the next rebuild.
    return builtBody_ == &body || builtConnected_ == &body;
}

void HingeJoint::RebuildIfNeeded(btDiscreteDynamicsWorld& dynamics) {
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody_.get();
    // own may be null, but a constraint implies a non-null builtBody_, so the comparison with own
    // fails before its version is read.
    const bool current = constraint_ != nullptr && !dirty_ && builtBody_ == own && builtConnected_ == other &&
                         own->version_ == builtVersion_ &&
                         (other == nullptr || other->version_ == builtConnectedVersion_);
    if (current) return;
    // The old constraint goes before the checks, so a hinge that fails one holds nothing. It stays
    // dirty and is tried again on the next call.
    DestroyConstraint(dynamics);
    if (own == nullptr) {
        RejectInput(gameObject(), "hinge", "needs a Rigidbody on its object; not made");
        return;
    }
    const auto inWorld = [&](const Rigidbody* body) {
        return body->physics_ == physics_ && body->body_ != nullptr && body->inWorld_;
    };
    if (connected_ && other == nullptr) return;  // its body is gone: it holds nothing
    if (!inWorld(own) || (other != nullptr && !inWorld(other)) || other == own) return;
    Build(dynamics);
}

void HingeJoint::Build(btDiscreteDynamicsWorld& dynamics) {
    Rigidbody& own = *GetComponent<Rigidbody>();
    Rigidbody* other = connectedBody_.get();
    // The hinge frame: its origin at the anchor, its z along the axis.
    const btTransform inObject =
        ToBullet(anchor_ * transform().lossyScale(), Math::FromToRotation(Vectors::forward, axis_));
    // The pose at the first build sets the zero angle. A door that has swung 30 degrees when a
    // body's version changes is rebuilt against the kept frame, so it still stands at 30 degrees
    // and its limits do not shift.
    if (!framed_) {
        const btTransform world = UnscaledPose(transform()) * inObject;
        const btTransform inOther =
            other != nullptr ? UnscaledPose(other->transform()).inverse() * world : world;
        otherAnchor_ = FromBullet(inOther.getOrigin());
        otherFrame_ = FromBullet(inOther.getRotation());
        framed_ = true;
    }
    const btTransform otherInObject = ToBullet(otherAnchor_, otherFrame_);
    const btTransform frameA = BodyFrame(own, inObject);
    btRigidBody& bodyB = other != nullptr ? *other->body_ : btTypedConstraint::getFixedBody();
    // Bullet's fixed body stands at the world's origin, so for a hinge to the world the world
    // frame serves unchanged.
    const btTransform frameB = other != nullptr ? BodyFrame(*other, otherInObject) : otherInObject;
    constraint_ = std::make_unique<btHingeConstraint>(*own.body_, bodyB, frameA, frameB, false);
    if (useLimits_) constraint_->setLimit(minAngle_ * Math::kDegToRad, maxAngle_ * Math::kDegToRad);
    // The second argument turns off collisions between the two joined bodies, which often overlap
    // at the hinge. A hinge to the world leaves collisions on.
    dynamics.addConstraint(constraint_.get(), other != nullptr);
    // A sleeping body is not simulated and would not answer to the new hinge.
    own.WakeUp();
    if (other != nullptr) other->WakeUp();
    builtBody_ = &own;
    builtConnected_ = other;
    builtVersion_ = own.version_;
    builtConnectedVersion_ = other != nullptr ? other->version_ : 0;
    dirty_ = false;
}

void HingeJoint::DestroyConstraint(btDiscreteDynamicsWorld& dynamics) {
    if (constraint_ != nullptr) {
        // Bullet's world keeps a plain pointer to the constraint, so it has to let go before the
        // memory is freed.
        dynamics.removeConstraint(constraint_.get());
        constraint_.reset();
    }
    builtBody_ = nullptr;
    builtConnected_ = nullptr;
    dirty_ = true;
}

}  // namespace compline
