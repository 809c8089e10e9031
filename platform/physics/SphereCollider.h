#pragma once

#include "platform/physics/Collider.h"

namespace compline {

// A ball about the collider's centre; its object's largest scale sets the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);  // above zero

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) const override;
    float Volume(const Vector3& scale) const override;

private:
    float WorldRadius(const Vector3& scale) const;

    float radius_ = 0.5f;
};

}  // namespace compline
