#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace compline {

class Collider;
class PhysicsWorld;

// How a force or torque is applied: a force over the step (Force, Acceleration ignores the mass)
// or a change at once (Impulse, VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body. Its object's solid colliders, and those of its children without a body of
// their own, make its shape; its mass spreads over them by volume and its surface is the first
// one's. A dynamic body moves its object; a kinematic one follows its object and pushes dynamic
// bodies out of the way. Bodies that rest a while fall asleep until something touches them.
class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    // mass and switches
    float mass() const { return mass_; }
    void SetMass(float mass);  // above zero
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);  // at any moment; the body stops either way
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    float drag() const { return drag_; }  // per second: each step divides the velocity by 1 + drag * step
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // motion
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second about world axes
    void SetAngularVelocity(const Vector3& velocity);
    Vector3 worldCenterOfMass() const;
    bool IsSleeping() const;
    // The solid colliders that make up its shape: its own and those of its children.
    const std::vector<Collider*>& parts() const { return colliders_; }
    void WakeUp();
    void Sleep();

    // forces, at the centre of mass unless a position is given
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Pushes along the line from the centre, lowered by upwardsModifier, to the centre of mass,
    // with force * (1 - d / radius) where d is the distance from the centre to the centre of mass;
    // nothing beyond the radius.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider;
    friend class ContactTracker;
    friend class HingeJoint;
    friend class PhysicsWorld;

    // One collider's shape in the body, placed relative to the body's object.
    struct Part {
        Collider* collider;
        std::unique_ptr<btCollisionShape> shape;
        Vector3 position;  // in the object's unscaled frame
        Quaternion rotation;
        Vector3 scale;   // the collider's world scale
        Vector3 offset;  // the middle of the shape in the collider's space
    };

    // the parts
    void AttachPart(Collider& collider);
    void DetachPart(Collider& collider);
    bool HasPart(const Collider& collider) const;
    void MarkShapeDirty();
    bool PartsMoved();  // a part's collider moved against the body's object
    void SettleParts();
    void PartPose(const Collider& collider, Vector3& position, Quaternion& rotation) const;

    // Bullet's side
    bool Ready() const;  // the physics world has caught up and the body is in it
    void Rebuild(btDiscreteDynamicsWorld& dynamics);
    void BuildShape(std::vector<Part>& parts);
    void ApplyMotionType();
    void ApplyGravity();
    void ApplyDamping();
    void BeforeStep();
    void Insert(btDiscreteDynamicsWorld& dynamics);
    void Remove(btDiscreteDynamicsWorld& dynamics);
    void Destroy(btDiscreteDynamicsWorld& dynamics);
    void PushPose(btDiscreteDynamicsWorld& dynamics);
    bool PoseToPull(Vector3& position, Quaternion& rotation) const;
    Vector3 preStepVelocity() const { return preStepVelocity_; }

    // settings
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vector3 velocity_{0.0f};  // kept while Bullet has no body
    Vector3 angularVelocity_{0.0f};

    // physics-world state while registered
    PhysicsWorld* physics_ = nullptr;
    std::size_t slot_ = 0;
    std::vector<Collider*> colliders_;            // the solid colliders it owns, in the order they came
    std::vector<Part> parts_;                     // those with a valid shape, in the compound's order
    std::unique_ptr<btCollisionShape> ownShape_;  // the compound, or the empty shape of a body without parts
    std::unique_ptr<btRigidBody> body_;
    bool inWorld_ = false;
    bool shapeDirty_ = true;
    std::uint32_t version_ = 0;   // grows with every rebuild, so joints know to rebuild too
    Vector3 centerOfMass_{0.0f};  // the body's frame in the object's unscaled frame
    Quaternion principalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 inertia_{1.0f};
    Vector3 builtScale_{1.0f};
    std::uint64_t syncedChange_ = 0;
    std::int64_t stirredStep_ = -1;                               // as a collider's, for a kinematic body
    bool Bare() const { return isKinematic_ && parts_.empty(); }  // kinematic, with no solid collider
    Vector3 preStepVelocity_{0.0f};
    bool awakeBeforeStep_ = false;
};

}  // namespace compline
