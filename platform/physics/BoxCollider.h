#pragma once

#include "platform/physics/Collider.h"

namespace compline {

// A box of the given size about the collider's centre, turned with its object.
class BoxCollider final : public Collider {
public:
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);  // every side above zero

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) const override;
    float Volume(const Vector3& scale) const override;

private:
    Vector3 size_{1.0f};
};

}  // namespace compline
