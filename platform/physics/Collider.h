#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace compline {

class PhysicsWorld;
class Rigidbody;

// Base of the box, sphere, capsule and mesh colliders and of the character capsule. A solid
// collider on an object with a Rigidbody, or below one, is a part of that body's shape; any other
// collider, and every trigger, is a collision object of its own that follows its object.
class Collider : public Behaviour {
public:
    ~Collider() override;

    // placement and kind
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // surface; a contact uses the average of both sides
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // links
    Rigidbody* attachedRigidbody() const { return body_; }
    bool isInWorld() const;  // enabled, with a valid size: the physics world has its shape

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void OnObjectParentChanged() override;

protected:
    Collider();

    // This collider's Bullet shape at a world scale, or null after logging why the size is
    // invalid. On a body, concave shapes become convex.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) const = 0;
    virtual float Volume(const Vector3& scale) const = 0;  // shares a body's mass among its colliders
    // Where the middle of the shape made for a body lies in the collider's space, so that the
    // body's mass centres on it.
    virtual Vector3 PartOffset(const Vector3& /*scale*/) const { return Vector3(0.0f); }
    // Where the shape lies in the world when it stands alone.
    virtual void WorldPose(Vector3& position, Quaternion& rotation) const;
    // The character capsule moves by its own sweeps: never part of a body, kinematic to Bullet.
    virtual bool movesItself() const { return false; }
    // A size changed: the physics world takes the new shape before its next step or query.
    virtual void ShapeChanged();

private:
    friend class CharacterController;
    friend class ContactTracker;
    friend class PhysicsWorld;
    friend class Rigidbody;

    // settings
    Vector3 center_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

    // physics-world state while registered
    enum class Placement : std::uint8_t { None, Part, Alone };  // not yet placed, part of a body, own object
    PhysicsWorld* physics_ = nullptr;
    Placement placement_ = Placement::None;
    std::size_t slot_ = 0;
    Rigidbody* body_ = nullptr;                  // the body it belongs to, as a part or as a trigger
    std::unique_ptr<btCollisionShape> shape_;    // standalone colliders only
    std::unique_ptr<btCollisionObject> object_;  // standalone colliders only
    Vector3 builtScale_{1.0f};
    std::uint64_t syncedChange_ = 0;
    std::int64_t stirredStep_ = -1;  // the step it was last awake for, while in the stirred list
};

}  // namespace compline
