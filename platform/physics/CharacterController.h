#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace compline {

class CharacterController;
class GameObject;
class Rigidbody;
class Transform;

// The sides of the capsule that touched something during a move.
enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(const CollisionFlags a, const CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(const CollisionFlags a, const CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, const CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(const CollisionFlags flags, const CollisionFlags flag) {
    return (flags & flag) != CollisionFlags::None;
}

// What OnControllerColliderHit receives for each collider the capsule touched during a move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 moveDirection{0.0f};  // of the whole move
    float moveLength = 0.0f;      // how far the capsule had gone in this move when it touched
};

// The character capsule: upright, moved only by Move, which slides it along what it meets, lifts
// it over steps up to stepOffset and up slopes up to slopeLimit. Bodies and queries meet it like
// any collider; a disabled capsule neither moves nor blocks.
class CharacterController final : public Collider {
public:
    CharacterController();
    ~CharacterController() override;

    // the capsule, about the collider's centre; a change keeps its feet from sinking into the floor
    float height() const { return height_; }
    void SetHeight(float height);  // above zero; below twice the radius the capsule is a ball
    float radius() const { return radius_; }
    void SetRadius(float radius);  // above zero

    // moving
    float slopeLimit = 45.0f;        // degrees: steeper surfaces stop horizontal progress
    float stepOffset = 0.3f;         // the highest step climbed by walking
    float skinWidth = 0.08f;         // the capsule stops this far short of what it meets
    float minMoveDistance = 0.001f;  // shorter moves are not made
    CollisionFlags Move(const Vector3& motion);

    // the last move
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    const Vector3& velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return collisionFlags_; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) const override;
    float Volume(const Vector3& scale) const override;
    void WorldPose(Vector3& position, Quaternion& rotation) const override;
    bool movesItself() const override { return true; }
    void ShapeChanged() override;

private:
    struct SweepHit {
        bool hit = false;
        float distance = 0.0f;
        Vector3 point{0.0f};
        Vector3 normal{0.0f};
        Collider* collider = nullptr;
    };
    struct Touch {
        Collider* collider;
        Vector3 point;
        Vector3 normal;
        float travelled;
    };
    // One way of making a move: where it ends and what it touched.
    struct Attempt {
        Vector3 end{0.0f};
        CollisionFlags flags = CollisionFlags::None;
        bool blocked = false;  // something too steep to walk on stopped it
        float travelled = 0.0f;
        std::vector<Touch> touches;
    };

    // the parts of a move
    Attempt MoveAcross(const Vector3& start, const Vector3& horizontal) const;
    Attempt Slide(const Vector3& start, const Vector3& motion) const;
    void MoveUpOrDown(Attempt& move, float vertical, bool wasGrounded) const;
    void Touched(Attempt& move, const SweepHit& hit) const;
    void ReportHits(const Attempt& move, const Vector3& motion);

    // standing still: a capsule on ground that nothing moves makes the same move on every step, so
    // the move is kept, with what lay around the capsule, and made again without asking Bullet until
    // something there moves, comes or goes, or the capsule itself moves or changes
    struct StillMove;
    bool RepeatsStillMove(const Vector3& motion, bool wasGrounded) const;
    void RememberStillMove(const Vector3& motion, bool wasGrounded, const Attempt& move);

    // the capsule in the world
    Vector3 Centre() const;
    Vector3 Depenetrate(Vector3 centre);
    void PlaceAt(const Vector3& centre);
    SweepHit Sweep(const Vector3& from, const Vector3& direction, float distance) const;
    bool Walkable(const Vector3& normal) const;
    bool WalkableAround(const SweepHit& hit,
                        const Vector3& centre) const;  // walkable, or the edge of walkable ground
    void Resize();

    // settings
    float height_ = 2.0f;
    float radius_ = 0.5f;

    // the last move
    Vector3 velocity_{0.0f};
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    std::unique_ptr<StillMove> still_;  // the move made standing still, while it holds
};

}  // namespace compline
