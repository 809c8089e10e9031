/*
 * Describes the physics components to the registry, tying each field name to the setter or member
 * that receives its value, with a range where one is given. The collider shapes add their own
 * fields and take the shared ones by naming Collider as their base. Values arrive one field at a
 * time, so the paired hinge limits need small adapters that fill in the other half.
 */
#include "platform/physics/PhysicsComponents.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace compline {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Collider>("Collider")
        .Property<Vector3>("center", &Collider::SetCenter, Ranges::kPosition)
        .Property<bool>("isTrigger", &Collider::SetTrigger)
        .Property<float>("friction", &Collider::SetFriction, Ranges::kNotNegative)
        .Property<float>("bounciness", &Collider::SetBounciness, Ranges::kNotNegative);
    registry.Register<BoxCollider>("BoxCollider")
        .Base("Collider")
        .Property<Vector3>("size", &BoxCollider::SetSize, Ranges::kSize);
    registry.Register<SphereCollider>("SphereCollider")
        .Base("Collider")
        .Property<float>("radius", &SphereCollider::SetRadius, Ranges::kSize);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Base("Collider")
        .Property<float>("radius", &CapsuleCollider::SetRadius, Ranges::kSize)
        .Property<float>("height", &CapsuleCollider::SetHeight, Ranges::kSize)
        .Property<CapsuleCollider::Direction>("direction", &CapsuleCollider::SetDirection);
    // Meshes come from code (SetMesh) until meshes are content of their own.
    registry.Register<MeshCollider>("MeshCollider").Base("Collider");

    registry.Register<Rigidbody>("Rigidbody")
        .Property<float>("mass", &Rigidbody::SetMass, Ranges::kPositive)
        .Property<bool>("isKinematic", &Rigidbody::SetKinematic)
        .Property<bool>("useGravity", &Rigidbody::SetUseGravity)
        .Property<float>("drag", &Rigidbody::SetDrag, Ranges::kNotNegative)
        .Property<float>("angularDrag", &Rigidbody::SetAngularDrag, Ranges::kNotNegative)
        .Property<Vector3>("velocity", &Rigidbody::SetVelocity)
        .Property<Vector3>("angularVelocity", &Rigidbody::SetAngularVelocity);
    // SetConnectedBody takes a plain pointer, so an adapter unwraps the reference read for
    // connectedBody.
    registry.Register<HingeJoint>("HingeJoint")
        .Property<Ref<Rigidbody>>(
            "connectedBody",
            [](HingeJoint& joint, const Ref<Rigidbody>& body) { joint.SetConnectedBody(body.get()); })
        .Property<Vector3>("anchor", &HingeJoint::SetAnchor, Ranges::kPosition)
        .Property<Vector3>("axis", &HingeJoint::SetAxis)
        .Property<bool>("useLimits", &HingeJoint::SetUseLimits)
        .Property<float>("minAngle",
                         [](HingeJoint& joint, const float angle) {
                             // SetLimits wants both ends at once, so the maximum is raised when
                             // the new minimum passes it. From the defaults of 0 and 0, a minimum
                             // of 30 passes 30 and 30, and a maximum of 90 then passes 30 and 90;
                             // the other order ends at the same pair.
                             joint.SetLimits(angle, std::max(angle, joint.maxAngle()));
                         })
        .Property<float>("maxAngle", [](HingeJoint& joint, const float angle) {
            // The mirror case: the minimum is lowered when the new maximum falls below it. Given a
            // minimum of 50 and a maximum of 20, the field set last wins and both ends take its
            // value.
            joint.SetLimits(std::min(angle, joint.minAngle()), angle);
        });
    // The last four fields are given as members rather than setters, so their ranges here are the
    // check made on the way in.
    registry.Register<CharacterController>("CharacterController")
        .Property<Vector3>("center", &CharacterController::SetCenter, Ranges::kPosition)
        .Property<float>("height", &CharacterController::SetHeight, Ranges::kSize)
        .Property<float>("radius", &CharacterController::SetRadius, Ranges::kSize)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset, Ranges::kNotNegative)
        .Field("skinWidth", &CharacterController::skinWidth, Ranges::kNotNegative)
        .Field("minMoveDistance", &CharacterController::minMoveDistance, Ranges::kNotNegative);
}

}  // namespace compline
