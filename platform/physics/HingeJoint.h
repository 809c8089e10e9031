#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class btDiscreteDynamicsWorld;
class btHingeConstraint;
class btTransform;

namespace compline {

class PhysicsWorld;
class Rigidbody;

// A hinge between the body on this object and another body, or the world when there is none.
// Anchor and axis are in this object's space; where the anchor lies on the other side is fixed
// when the hinge is first made. Bodies joined by a hinge do not collide with each other.
class HingeJoint final : public Behaviour {
public:
    HingeJoint();
    ~HingeJoint() override;

    // the hinge
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);  // not zero

    // limits, in degrees about the axis from the pose in which the hinge was made
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool useLimits);
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    void SetLimits(float minAngle, float maxAngle);

    // state
    bool isConnected() const;  // Bullet holds the hinge
    float angle() const;       // degrees, in the sense of Math::AngleAxis about the axis

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void Changed();  // made again before the next step or query
    bool Joins(const Rigidbody& body) const;
    void RebuildIfNeeded(btDiscreteDynamicsWorld& dynamics);
    void Build(btDiscreteDynamicsWorld& dynamics);
    void DestroyConstraint(btDiscreteDynamicsWorld& dynamics);
    static btTransform BodyFrame(const Rigidbody& body, const btTransform& inObject);

    // settings
    Ref<Rigidbody> connectedBody_;
    bool connected_ = false;  // to a body rather than the world, even once that body is gone
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    bool useLimits_ = false;
    float minAngle_ = 0.0f;
    float maxAngle_ = 0.0f;

    // physics-world state while registered
    PhysicsWorld* physics_ = nullptr;
    std::size_t slot_ = 0;
    std::unique_ptr<btHingeConstraint> constraint_;
    bool dirty_ = true;
    Rigidbody* builtBody_ = nullptr;  // the bodies and their versions the constraint was made for
    Rigidbody* builtConnected_ = nullptr;
    std::uint32_t builtVersion_ = 0;
    std::uint32_t builtConnectedVersion_ = 0;
    bool framed_ = false;        // the other side's frame is fixed
    Vector3 otherAnchor_{0.0f};  // the hinge frame in the connected object's unscaled frame, or the world
    Quaternion otherFrame_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace compline
