/*
 * Keeps one Bullet body in step with a game object, its colliders and its settings. Setters store
 * their value and pass it on if a Bullet body exists, while changes to the mass or the parts only
 * mark the shape dirty for a later Rebuild. The Bullet body sits in the parts' principal frame, so
 * poses pass through centerOfMass_ and principalRotation_ on the way in (Rebuild, PushPose) and
 * back out (PoseToPull). Forces go through Ready, so they act on a body that has caught up.
 * BeforeStep has to run ahead of a step, because PoseToPull relies on what it recorded.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsFilter.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
// All bits set, used as both group and mask, so Bullet's own group test turns no pair away.
constexpr int kAllGroups = -1;
// Bullet's own thresholds (0.8 m/s, 1 rad/s) put slow pendulums to sleep in mid-swing.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// A compound of more parts than this keeps a tree of their bounds.
constexpr std::size_t kCompoundTreeParts = 8;
// A body without parts has the inertia of a solid ball of this radius.
constexpr float kBareBodyRadius = 0.5f;
// The ball swept for continuous collision, against the body's smallest half size.
constexpr float kSweptSphereShare = 0.8f;

// Bullet damps by v *= (1 - d)^dt; drag divides the velocity by 1 + drag * dt per fixed step.
float DampingFor(const float drag) {
    // Solving (1 - d)^step = 1 / (1 + drag * step) for d. With drag 1 and a step of 0.02, d = 1 -
    // 1.02^-50, about 0.63, and Bullet's 0.37^0.02 gives back 1 / 1.02 per step.
    const float step = Time::kFixedDeltaTime;
    return Math::Clamp01(1.0f - std::pow(1.0f + drag * step, -1.0f / step));
}

// The tolerance grows with the size of a, since float rounding does too: at magnitude 100 a
// difference of 0.001 still counts as the same, and below magnitude 1 it stays at 1e-5.
bool SameScale(const Vector3& a, const Vector3& b) {
    return Math::Distance(a, b) <= 1e-5f * std::max(1.0f, Math::Magnitude(a));
}

// q and -q are the same rotation, hence the absolute value of the dot product. The limit lets
// through a turn of about 0.16 degrees.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return Math::Distance(p, p2) <= 1e-5f && std::abs(glm::dot(q, q2)) >= 1.0f - 1e-6f;
}

// As in SamePose, w near -1 is no rotation either.
bool IsIdentity(const btTransform& transform) {
    return transform.getOrigin().length2() < 1e-12f && std::abs(transform.getRotation().w()) > 1.0f - 1e-7f;
}

std::string Text(const float value) {
    return Log::Concat(value);
}

// A body that moves more than half its smallest size in a step is swept, so that falling and thrown
// things neither sink deep into what they hit nor pass through thin walls.
void EnableContinuousCollision(btRigidBody& body, const btCollisionShape& shape) {
    btVector3 low;
    btVector3 high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 half = 0.5f * (high - low);
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // Written as a negated comparison so that NaN returns here as well as zero and negative sizes.
    if (!(smallest > 0.0f) || !std::isfinite(smallest)) return;
    // For a box of 1 x 2 x 4 the smallest half size is 0.5: moving further than that in a step
    // starts the sweep, with a ball of radius 0.4 that fits inside the box.
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(kSweptSphereShare * smallest);
}
}  // namespace

Rigidbody::Rigidbody() = default;

// The physics world keeps registered components by plain pointer, so a body destroyed while
// registered has to take itself out.
Rigidbody::~Rigidbody() {
    if (physics_ != nullptr) physics_->RemoveBody(*this);
}

// lifecycle

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(world()).AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_ != nullptr) physics_->RemoveBody(*this);
}

// mass and switches

void Rigidbody::SetMass(const float mass) {
    if (!IsFinite(mass) || mass <= 0.0f) {
        RejectInput(gameObject(), "mass", "must be above zero; kept " + Text(mass_));
        return;
    }
    mass_ = mass;
    // The inertia and each part's share are worked out from the mass in BuildShape, so a new mass
    // needs a rebuild. Without a Bullet body the first rebuild reads mass_ anyway.
    if (body_ != nullptr) MarkShapeDirty();
}

void Rigidbody::SetKinematic(const bool kinematic) {
    if (kinematic == isKinematic_) return;
    // Pending changes are settled while the body still has its old motion type; this may also
    // create the Bullet body tested below.
    if (physics_ != nullptr) physics_->Prepare();
    isKinematic_ = kinematic;
    velocity_ = Vector3(0.0f);
    angularVelocity_ = Vector3(0.0f);
    if (body_ == nullptr) return;
    btDiscreteDynamicsWorld& dynamics = physics_->dynamics();
    const bool wasInWorld = inWorld_;
    // Bullet sorts a body by its flags when it is added, so the body leaves the world before they
    // change and goes back in afterwards.
    Remove(dynamics);
    ApplyMotionType();
    // Bullet works out a kinematic body's velocity from the gap between this pose and the world
    // transform. Closing the gap keeps the switch from being read as motion.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    if (wasInWorld) Insert(dynamics);
}

void Rigidbody::SetUseGravity(const bool useGravity) {
    useGravity_ = useGravity;
    if (body_ != nullptr) ApplyGravity();
}

void Rigidbody::SetDrag(const float drag) {
    if (!IsFinite(drag) || drag < 0.0f) {
        RejectInput(gameObject(), "drag", "must be zero or more; kept " + Text(drag_));
        return;
    }
    drag_ = drag;
    if (body_ != nullptr) ApplyDamping();
}

void Rigidbody::SetAngularDrag(const float drag) {
    if (!IsFinite(drag) || drag < 0.0f) {
        RejectInput(gameObject(), "angularDrag", "must be zero or more; kept " + Text(angularDrag_));
        return;
    }
    angularDrag_ = drag;
    if (body_ != nullptr) ApplyDamping();
}

// motion

Vector3 Rigidbody::velocity() const {
    // The simulation changes the velocity, so Bullet's copy counts once there is a body; velocity_
    // only bridges the time without one.
    return body_ != nullptr ? FromBullet(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!IsFinite(velocity)) {
        RejectInput(gameObject(), "velocity", "is not finite; ignored");
        return;
    }
    // Stored even without a Bullet body, because BuildShape hands it to the body it creates. A
    // kinematic body's speed comes from its poses, so Bullet is not told of it.
    velocity_ = velocity;
    if (body_ != nullptr && !isKinematic_) {
        body_->setLinearVelocity(ToBullet(velocity));
        // Bullet does not move a sleeping body, so the new velocity would have no effect until
        // something else woke it.
        body_->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ != nullptr ? FromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (!IsFinite(velocity)) {
        RejectInput(gameObject(), "angularVelocity", "is not finite; ignored");
        return;
    }
    angularVelocity_ = velocity;
    if (body_ != nullptr && !isKinematic_) {
        body_->setAngularVelocity(ToBullet(velocity));
        body_->activate(true);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (Ready()) return FromBullet(body_->getCenterOfMassPosition());
    // Falls back on the centre found by the last build, or zero before the first. It is already in
    // scaled units, so only the rotation and position are applied.
    return transform().position() + transform().rotation() * centerOfMass_;
}

bool Rigidbody::IsSleeping() const {
    return body_ != nullptr && inWorld_ && !body_->isActive();
}

void Rigidbody::WakeUp() {
    // ApplyMotionType put a bare body to sleep on purpose, and waking it would gain nothing.
    if (body_ == nullptr || Bare()) return;
    if (isKinematic_ && physics_ != nullptr) {
        physics_->Stir(*this);
    } else {
        body_->activate(true);
    }
}

void Rigidbody::Sleep() {
    if (body_ == nullptr || isKinematic_) return;
    // Cleared so that the body does not resume its old motion when it is woken.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

// forces

void Rigidbody::AddForce(const Vector3& force, const ForceMode mode) {
    if (!IsFinite(force)) {
        RejectInput(gameObject(), "force", "is not finite; ignored");
        return;
    }
    if (isKinematic_ || !Ready()) return;
    const btVector3 f = ToBullet(force);
    // With mass 2, a step of 0.02 and a force of 10, the speed changes by 0.1 for Force and 0.2
    // for Acceleration, each over the step, and at once by 5 for Impulse and 10 for
    // VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + f);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, const ForceMode mode) {
    if (!IsFinite(torque)) {
        RejectInput(gameObject(), "torque", "is not finite; ignored");
        return;
    }
    if (isKinematic_ || !Ready()) return;
    const btVector3 t = ToBullet(torque);
    const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
    // inertia_ is diagonal in the body's principal frame; R * diag(I) * R^T turns it to world
    // axes, where the torque is given. In Acceleration mode, an inertia of 3 about an axis turns a
    // request of 2 into a torque of 6, which Bullet divides back to 2 rad/s^2.
    const btMatrix3x3 worldInertia = basis.scaled(ToBullet(inertia_)) * basis.transpose();
    switch (mode) {
        case ForceMode::Force:
            body_->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body_->applyTorque(worldInertia * t);
            break;
        case ForceMode::Impulse:
            body_->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + t);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, const ForceMode mode) {
    if (!IsFinite(force) || !IsFinite(position)) {
        RejectInput(gameObject(), "force", "or its position is not finite; ignored");
        return;
    }
    if (isKinematic_ || !Ready()) return;
    const btVector3 f = ToBullet(force);
    // Bullet wants the point of attack relative to the centre of mass, in world axes, not as a
    // world position.
    const btVector3 arm = ToBullet(position) - body_->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body_->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            body_->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            body_->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            // Bullet divides the impulse by the mass, so multiplying first leaves a speed change
            // of f. The inertia grows in proportion to the mass, so the spin gained does not
            // depend on the mass either.
            body_->applyImpulse(f * mass_, arm);
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddExplosionForce(const float explosionForce, const Vector3& explosionPosition,
                                  const float explosionRadius, const float upwardsModifier,
                                  const ForceMode mode) {
    if (!IsFinite(explosionForce) || !IsFinite(explosionPosition) || !IsFinite(upwardsModifier) ||
        !IsFinite(explosionRadius) || explosionRadius <= 0.0f) {
        RejectInput(gameObject(), "explosion", "needs finite values and a radius above zero; ignored");
        return;
    }
    if (isKinematic_ || !Ready()) return;
    const Vector3 center = worldCenterOfMass();
    // The fall-off uses the real centre and only the direction uses the lowered one. With force
    // 500, radius 10 and a distance of 4, the push is 500 * (1 - 0.4) = 300.
    const float distance = Math::Distance(center, explosionPosition);
    if (distance > explosionRadius) return;
    Vector3 direction = Math::Normalized(center - (explosionPosition - Vectors::up * upwardsModifier));
    // With the centre of mass right on the lowered centre there is no direction to push in, so the
    // body goes straight up.
    if (Math::SqrMagnitude(direction) == 0.0f) direction = Vectors::up;
    AddForce(direction * (explosionForce * (1.0f - distance / explosionRadius)), mode);
}

// the parts

void Rigidbody::AttachPart(Collider& collider) {
    colliders_.push_back(&collider);
    MarkShapeDirty();
}

void Rigidbody::DetachPart(Collider& collider) {
    // The collider leaves this list at once, but its entry in parts_ stays: the Bullet body still
    // uses that shape until Rebuild replaces it.
    std::erase(colliders_, &collider);
    // Until the rebuild, contacts and queries find no collider behind its old shape.
    for (Part& part : parts_) {
        if (part.collider == &collider) part.shape->setUserPointer(nullptr);
    }
    MarkShapeDirty();
}

// Looks at the parts that were built, so a collider that is attached but has no valid shape, or
// waits for a rebuild, is not found.
bool Rigidbody::HasPart(const Collider& collider) const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [&](const Part& part) { return part.collider == &collider; });
}

// Only leaves a note, so that several changes in a row cost one rebuild.
void Rigidbody::MarkShapeDirty() {
    shapeDirty_ = true;
    if (physics_ != nullptr) physics_->BodiesChanged();
}

// Consumes the changes it sees: a second call without further movement returns false, so the
// caller must act on true. The loop does not stop at the first moved part, which brings the change
// counts of all child colliders up to date in one pass.
bool Rigidbody::PartsMoved() {
    bool moved = false;
    for (Collider* collider : colliders_) {
        if (&collider->gameObject() == &gameObject()) continue;  // the body's own scale check covers it
        const std::uint64_t change = collider->transform().changeCount();
        if (change == collider->syncedChange_) continue;
        collider->syncedChange_ = change;
        const auto part = std::find_if(parts_.begin(), parts_.end(),
                                       [&](const Part& candidate) { return candidate.collider == collider; });
        if (part == parts_.end()) {
            moved = true;  // it had no valid shape; perhaps it has now
            continue;
        }
        Vector3 position;
        Quaternion rotation;
        PartPose(*collider, position, rotation);
        // The pose is relative to the body, so a child carried along with it has not moved. It is
        // compared with the pose at the last build, not at the last check, so slow drift adds up
        // until it passes the tolerance.
        if (!SamePose(position, rotation, part->position, part->rotation) ||
            !SameScale(collider->transform().lossyScale(), part->scale)) {
            moved = true;
        }
    }
    return moved;
}

// Takes the current transforms as seen without comparing poses, so PartsMoved skips these
// colliders until they change again.
void Rigidbody::SettleParts() {
    for (Collider* collider : colliders_)
        collider->syncedChange_ = collider->transform().changeCount();
}

// Gives the pose in the object's frame with rotation and position removed but scale left in: a
// centre of (1, 0, 0) on the body's own object at scale 2 comes out as (2, 0, 0).
void Rigidbody::PartPose(const Collider& collider, Vector3& position, Quaternion& rotation) const {
    const Transform& own = transform();
    if (&collider.gameObject() == &gameObject()) {
        position = collider.center() * own.lossyScale();
        // Exactly the identity, without the rounding of a trip through world space, which helps
        // BuildShape recognise a lone part that needs no compound.
        rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const Transform& part = collider.transform();
    const Quaternion inverse = glm::inverse(own.rotation());
    position = inverse * (part.TransformPoint(collider.center()) - own.position());
    rotation = glm::normalize(inverse * part.rotation());
}

// Bullet's side

bool Rigidbody::Ready() const {
    if (physics_ == nullptr) return false;
    // May build the body and put it in the world, so body_ and inWorld_ can only be tested after
    // it.
    physics_->Prepare();
    return body_ != nullptr && inWorld_;
}

void Rigidbody::Rebuild(btDiscreteDynamicsWorld& dynamics) {
    shapeDirty_ = false;
    // The shape, mass and flags change below, and the world must not hold contacts or bounds made
    // from the old ones.
    Remove(dynamics);
    std::vector<Part> parts;
    parts.reserve(colliders_.size());
    for (Collider* collider : colliders_) {
        const Vector3 scale = collider->transform().lossyScale();
        Part part{collider,      nullptr,
                  Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                  scale,         collider->PartOffset(scale)};
        PartPose(*collider, part.position, part.rotation);
        // Done before the collider can be left out, so that PartsMoved asks for another try only
        // after its transform changes again.
        collider->syncedChange_ = collider->transform().changeCount();
        if (!IsFinite(part.position) || !IsFinite(part.rotation)) {
            RejectInput(collider->gameObject(), "position",
                        "is not finite; its collider is left out of the body");
            continue;
        }
        part.shape = collider->CreateShape(part.scale, true);
        if (part.shape == nullptr) continue;
        part.shape->setUserPointer(collider);
        parts.push_back(std::move(part));
    }
    // The order matters: the body still points at the old shapes until BuildShape gives it the new
    // one, and only then may assigning parts_ free them. The new shapes live on the heap, so
    // moving the vector leaves Bullet's pointers valid.
    BuildShape(parts);
    parts_ = std::move(parts);
    builtScale_ = transform().lossyScale();
    syncedChange_ = transform().changeCount();
    // Needs the inertia_ that BuildShape has just stored.
    ApplyMotionType();
    ++version_;
    physics_->JointsChanged();

    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
        RejectInput(gameObject(), "position", "is not finite; the body stays out of the world");
        return;
    }
    // The object's pose followed by the principal frame within it; PoseToPull undoes the second
    // factor.
    const btTransform pose = ToBullet(position, rotation) * ToBullet(centerOfMass_, principalRotation_);
    body_->setWorldTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    Insert(dynamics);
}

void Rigidbody::BuildShape(std::vector<Part>& parts) {
    std::unique_ptr<btCollisionShape> own;
    btCollisionShape* shape = nullptr;
    btTransform principal = btTransform::getIdentity();
    btVector3 inertia(1, 1, 1);
    if (parts.empty()) {
        own = std::make_unique<btEmptyShape>();
        shape = own.get();
        // A solid ball has 2/5 * m * r^2 about each axis: 0.1 for a mass of 1.
        inertia *= 0.4f * mass_ * kBareBodyRadius * kBareBodyRadius;
    } else {
        // The mass spreads over the parts by volume; the body's frame is their principal frame.
        const bool tree = parts.size() > kCompoundTreeParts;
        // A scratch compound in the object's frame, needed only to find the principal frame. It
        // does not own its children, so the parts keep their shapes when it goes.
        btCompoundShape placed(tree, static_cast<int>(parts.size()));
        std::vector<btScalar> masses;
        float totalVolume = 0.0f;
        for (const Part& part : parts)
            totalVolume += part.collider->Volume(part.scale);
        for (const Part& part : parts) {
            placed.addChildShape(ToBullet(part.position + part.rotation * part.offset, part.rotation),
                                 part.shape.get());
            // Volumes of 3 and 1 split a mass of 8 into 6 and 2. If no part has volume, equal
            // shares avoid a division by zero.
            const float share = totalVolume > 0.0f ? part.collider->Volume(part.scale) / totalVolume
                                                   : 1.0f / static_cast<float>(parts.size());
            masses.push_back(mass_ * share);
        }
        placed.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        const btTransform toBody = principal.inverse();
        // A lone part that lies exactly on the principal frame can be the body's shape itself. An
        // unrotated box centred at (1, 0, 0) qualifies, as the principal frame moves there too and
        // the two cancel out. The part then owns the shape and own stays empty.
        if (parts.size() == 1 && IsIdentity(toBody * placed.getChildTransform(0))) {
            shape = parts.front().shape.get();
        } else {
            auto compound = std::make_unique<btCompoundShape>(tree, static_cast<int>(parts.size()));
            for (int i = 0; i < placed.getNumChildShapes(); ++i) {
                compound->addChildShape(toBody * placed.getChildTransform(i), placed.getChildShape(i));
            }
            shape = compound.get();
            own = std::move(compound);
        }
    }
    centerOfMass_ = FromBullet(principal.getOrigin());
    principalRotation_ = FromBullet(principal.getRotation());
    inertia_ = FromBullet(inertia);
    // The Bullet body is created once and kept through later rebuilds, so its current velocity
    // carries over; only the first build takes the stored one.
    if (body_ == nullptr) {
        const btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape, inertia);
        body_ = std::make_unique<btRigidBody>(info);
        TagBulletObject(*body_, BulletRole::Body, *this);
        body_->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        body_->setLinearVelocity(ToBullet(velocity_));
        body_->setAngularVelocity(ToBullet(angularVelocity_));
    } else {
        body_->setCollisionShape(shape);
    }
    // Frees the previous compound or empty shape, so it has to follow the call that points the
    // body at the new one.
    ownShape_ = std::move(own);
    EnableContinuousCollision(*body_, *shape);
    // The first part with a valid shape, so leaving out the first collider hands the surface to
    // the next.
    const Collider* surface = parts.empty() ? nullptr : parts.front().collider;
    body_->setFriction(surface != nullptr ? surface->friction() : 0.6f);
    body_->setRestitution(surface != nullptr ? surface->bounciness() : 0.0f);
}

void Rigidbody::ApplyMotionType() {
    if (isKinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body_->setMassProps(mass_, ToBullet(inertia_));
    }
    // Setting no mass marks a body static; a kinematic one must stay movable to Bullet.
    const int motion = isKinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0;
    // Both motion bits are cleared before one is set, and flags that have nothing to do with
    // motion are kept.
    const int others = body_->getCollisionFlags() &
                       ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setCollisionFlags(others | motion);
    body_->forceActivationState(ACTIVE_TAG);
    if (isKinematic_ && physics_ != nullptr) {
        physics_->Stir(*this);
    } else {
        body_->activate(true);
    }
    // Nothing can touch a kinematic body without colliders: it sleeps, and its bounds are not kept.
    if (Bare()) body_->forceActivationState(ISLAND_SLEEPING);
    // Setting the mass changes only the inertia along the body's own axes; this brings the
    // world-space one up to date.
    body_->updateInertiaTensor();
    ApplyGravity();
    ApplyDamping();
}

void Rigidbody::ApplyGravity() {
    if (body_ == nullptr) return;
    if (useGravity_) {
        // With the flag set, Bullet leaves the body's gravity alone when the body is added or the
        // world's gravity changes. Without it, Insert would bring gravity back to a body that has
        // it switched off.
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(ToBullet(physics_->gravity()));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    // Leaves kinematic bodies alone, or a bare one would wake right after ApplyMotionType put it
    // to sleep.
    if (!isKinematic_) body_->activate(true);
}

void Rigidbody::ApplyDamping() {
    body_->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
}

// Keeps the velocity from before contacts change it, and whether the body was awake, so PoseToPull
// still fetches the last movement of a body that falls asleep during the step.
void Rigidbody::BeforeStep() {
    preStepVelocity_ = velocity();
    awakeBeforeStep_ = body_ != nullptr && inWorld_ && body_->isActive();
}

void Rigidbody::Insert(btDiscreteDynamicsWorld& dynamics) {
    if (inWorld_) return;
    dynamics.addRigidBody(body_.get(), kAllGroups, kAllGroups);
    inWorld_ = true;
    // Counts real changes only: a call that finds the body already in the world returns before
    // this.
    if (physics_ != nullptr) ++physics_->placements_;
}

void Rigidbody::Remove(btDiscreteDynamicsWorld& dynamics) {
    if (!inWorld_) return;
    dynamics.removeRigidBody(body_.get());
    inWorld_ = false;
    if (physics_ != nullptr) ++physics_->placements_;
}

void Rigidbody::Destroy(btDiscreteDynamicsWorld& dynamics) {
    if (body_ != nullptr) {
        // Saved so that a body built later starts with the same motion.
        velocity_ = FromBullet(body_->getLinearVelocity());
        angularVelocity_ = FromBullet(body_->getAngularVelocity());
        Remove(dynamics);
    }
    // The body goes before the shapes it points to, and after it has left the world.
    body_.reset();
    ownShape_.reset();
    parts_.clear();
    shapeDirty_ = true;
}

void Rigidbody::PushPose(btDiscreteDynamicsWorld& dynamics) {
    const Vector3 position = transform().position();
    const Quaternion rotation = transform().rotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
        RejectInput(gameObject(), "position", "is not finite; the body stays where it was");
        return;
    }
    const btTransform pose = ToBullet(position, rotation) * ToBullet(centerOfMass_, principalRotation_);
    body_->setWorldTransform(pose);
    if (!isKinematic_) {
        // A teleport: Bullet must not read it as motion. Kinematic bodies get their velocity from it.
        body_->setInterpolationWorldTransform(pose);
        body_->activate(true);
    } else if (Bare()) {
        return;
    } else if (physics_ != nullptr) {
        physics_->Stir(*this);
    }
    // The bounds would otherwise stay at the old place until Bullet next refreshes them, and
    // queries before then would look there.
    if (inWorld_) dynamics.updateSingleAabb(body_.get());
}

bool Rigidbody::PoseToPull(Vector3& position, Quaternion& rotation) const {
    // A body asleep both before and after the step has not moved, so its object is left alone.
    if (body_ == nullptr || !inWorld_ || isKinematic_ || (!awakeBeforeStep_ && !body_->isActive()))
        return false;
    const btTransform pose =
        body_->getWorldTransform() * ToBullet(centerOfMass_, principalRotation_).inverse();
    // Both outputs are written before the check, so the caller may use them only when the result
    // is true.
    position = FromBullet(pose.getOrigin());
    rotation = FromBullet(pose.getRotation());
    if (IsFinite(position) && IsFinite(rotation)) return true;
    RejectInput(gameObject(), "pose",
                "came out of the simulation not finite; its object was left where it was");
    return false;
}

}  // namespace compline
