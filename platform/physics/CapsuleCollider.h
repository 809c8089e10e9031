#pragma once

#include "platform/core/EnumNames.h"
#include "platform/physics/Collider.h"

namespace compline {

// A capsule about the collider's centre along one of its object's axes. The height counts the
// rounded ends; below twice the radius the capsule is a ball.
class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);  // above zero
    float height() const { return height_; }
    void SetHeight(float height);  // above zero
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) const override;
    float Volume(const Vector3& scale) const override;

private:
    void WorldSize(const Vector3& scale, float& radius, float& height) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

template <>
struct EnumNames<CapsuleCollider::Direction> {
    static constexpr std::pair<CapsuleCollider::Direction, std::string_view> entries[] = {
        {CapsuleCollider::Direction::X, "X"},
        {CapsuleCollider::Direction::Y, "Y"},
        {CapsuleCollider::Direction::Z, "Z"}};
};

}  // namespace compline
